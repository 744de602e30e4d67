/*
 * Builds the menu's widgets in code: each maker creates a child element, adds the toolkit
 * components and returns the main one for the caller to place and wire. The larger makers are
 * composed from `Element`, `AddImage` and `AddText`, so colours, corners and text shrinking come
 * from one place. Sizes set here are defaults that a caller can change through the returned
 * component's RectTransform.
 */
#include "menu/MenuStyle.h"

#include <algorithm>

#include "menu/OrientationLayout.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sv::MenuStyle {

Canvas* CreateCanvas(const std::string& name, int sortingOrder, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent, false);
  // Made here rather than by the canvas's Awake: children are placed before it wakes.
  go->AddComponent<RectTransform>();
  Canvas* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // Only a starting value: `OrientationLayout::Start` forces a refresh that sets the resolution
  // for the actual screen shape.
  scaler->referenceResolution = {1280, 720};
  scaler->matchWidthOrHeight = 0.5f;
  go->AddComponent<OrientationLayout>()->scaler = scaler;
  // Activated last, so the sorting order, scale mode and the layout's `scaler` pointer are in
  // place before the components start running.
  go->SetActive(true);
  return canvas;
}

RectTransform* Element(const std::string& name, RectTransform* parent) {
  return CreateUIElement(name, parent);
}

Image* AddImage(RectTransform* rt, const Color& color, float corner) {
  Image* image = rt->gameObject().AddComponent<Image>();
  image->color = color;
  image->cornerRadius = corner;
  return image;
}

Text* AddText(RectTransform* rt, const std::string& text, float size, TextAnchor alignment,
              const Color& color) {
  Text* t = rt->gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = alignment;
  t->color = color;
  // Long translations shrink rather than spill out of their boxes.
  t->autoSize = true;
  t->maxSize = size;
  // The floor never exceeds the maximum: size 32 may shrink to 14, while size 12 gets a floor of
  // 12 and stays fixed.
  t->minSize = std::min(size, 14.0f);
  return t;
}

Text* AddLocalizedText(RectTransform* rt, const std::string& key, float size, TextAnchor alignment,
                       const Color& color) {
  // Starts empty because the LocalizedText beside it supplies the words from the key.
  Text* t = AddText(rt, "", size, alignment, color);
  rt->gameObject().AddComponent<LocalizedText>()->SetKey(key);
  return t;
}

Button* MakeButton(RectTransform* parent, const std::string& name, const std::string& key,
                   const Color& color, std::function<void()> onClick, float labelSize) {
  RectTransform* rt = Element(name, parent);
  rt->sizeDelta = {360, kButtonHeight};
  AddImage(rt, color, kCorner);
  Button* button = rt->gameObject().AddComponent<Button>();
  // An empty function is not subscribed, since calling one would throw; listeners can still be
  // added to the returned button.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  if (!key.empty()) {
    RectTransform* label = Element("Label", rt);
    label->Stretch({16, 6}, {16, 6});
    // The label contrasts with the button's brightness: `kPrimary` sums to 1.70 and gets light
    // text, `kField` sums to 2.78 and gets dark text.
    Text* t = AddLocalizedText(label, key, labelSize, TextAnchor::MiddleCenter,
                               color.r + color.g + color.b > 2.2f ? kTextDark : kTextLight);
    t->bold = true;
  }
  return button;
}

Slider* MakeSlider(RectTransform* parent, const std::string& name, float min, float max) {
  RectTransform* rt = Element(name, parent);
  rt->sizeDelta = {420, 56};
  // The whole row takes touches, so the thin track is easy to hit with a finger.
  AddImage(rt, {0, 0, 0, 0.001f});
  RectTransform* track = Element("Track", rt);
  track->anchorMin = {0, 0.5f};
  track->anchorMax = {1, 0.5f};
  // The anchors span the row's width, so x is relative to it: 420 - 28 leaves a track 392 wide.
  // The y anchors coincide, so 12 is the plain height.
  track->sizeDelta = {-28, 12};
  AddImage(track, {0.22f, 0.27f, 0.4f, 1}, 6)->raycastTarget = false;
  RectTransform* fillArea = Element("Fill Area", track);
  fillArea->Stretch();
  RectTransform* fill = Element("Fill", fillArea);
  // No size beyond the anchors, so the fill covers just the span between them.
  fill->sizeDelta = {0, 0};
  AddImage(fill, kPrimary, 6)->raycastTarget = false;
  RectTransform* handleArea = Element("Handle Area", track);
  handleArea->Stretch();
  RectTransform* handle = Element("Handle", handleArea);
  handle->sizeDelta = {44, 44};
  // A corner of 22 is half of 44, which makes the handle round.
  AddImage(handle, kTextLight, 22)->raycastTarget = false;
  Slider* slider = rt->gameObject().AddComponent<Slider>();
  slider->fillRect.Reset(fill);
  slider->handleRect.Reset(handle);
  slider->minValue = min;
  slider->maxValue = max;
  return slider;
}

InputField* MakeInput(RectTransform* parent, const std::string& name, bool digitsOnly) {
  RectTransform* rt = Element(name, parent);
  rt->sizeDelta = {420, 76};
  AddImage(rt, kField, 12);
  RectTransform* textRt = Element("Text", rt);
  textRt->Stretch({18, 8}, {18, 8});
  Text* text = AddText(textRt, "", 32, TextAnchor::MiddleLeft, kTextDark);
  // Undoes the shrinking that `AddText` turns on, so typed text keeps its size of 32 however long
  // it gets.
  text->autoSize = false;
  text->wrap = false;
  InputField* input = rt->gameObject().AddComponent<InputField>();
  input->textComponent.Reset(text);
  input->contentType =
      digitsOnly ? InputField::ContentType::IntegerNumber : InputField::ContentType::Standard;
  input->characterLimit = digitsOnly ? 11 : 32;
  return input;
}

}  // namespace sv::MenuStyle
