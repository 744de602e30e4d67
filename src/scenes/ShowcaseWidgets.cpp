/*
 * Builds the showcase's interface in one pass, then leaves it to run on callbacks and one small
 * per-frame component. The helpers at the top make elements that carry a preferred size, which the
 * panel's column and its rows use to place them. Buttons and the slider act through listeners on
 * sound, language, fade and the mixer, while the driver component reads the slider and scroll view
 * back each frame for the readout. The panel, the text field and the scroll content are switched
 * on only after their parts are in place.
 */
#include "scenes/ShowcaseWidgets.h"

#include <cmath>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/effects/FeedbackPlayer.h"
#include "platform/loc/Localization.h"
#include "platform/render/Graphics.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFeedbacks.h"
#include "platform/ui/UIRuntime.h"
#include "platform/ui/WorldLabel.h"

namespace sv {
namespace {

// The alpha of 0.82 lets a little of the scene show through the panel.
const Color kPanel{0.08f, 0.1f, 0.16f, 0.82f};
const Color kAccent{0.25f, 0.62f, 0.95f, 1};
const Color kText{0.94f, 0.96f, 1, 1};

// Keeps the moving parts of the panel moving: the radial timer and the readouts.
class ShowcaseWidgetsDriver : public Component {
 public:
  // Filled in by BuildShowcaseWidgets after the component is added, so Update tests each one
  // before using it.
  Ref<Image> ring;
  Ref<Text> readout;
  Ref<Slider> slider;
  Ref<ScrollRect> scroll;
  void Update() override {
    // One turn takes four seconds: at 6 s, 1.5 wraps to 0.5, a half-filled ring. Unscaled time
    // keeps it turning when game time is slowed or stopped.
    if (ring) ring->fillAmount = std::fmod(Time::unscaledTime() * 0.25f, 1.0f);
    // The line needs all three widgets; a slider at 0.7 reads as 70%.
    if (readout && slider && scroll)
      readout->text = fmt::format("Sound {:.0f}%  ·  scroll {:.2f}", slider->value() * 100,
                                  scroll->horizontalNormalizedPosition());
  }
};

// A negative height, the default, means no LayoutElement is added. Code that later fetches the
// LayoutElement to set a width relies on having passed a height of zero or more.
RectTransform* Element(const std::string& name, RectTransform* parent, float height = -1) {
  RectTransform* rt = CreateUIElement(name, parent);
  if (height >= 0) rt->gameObject().AddComponent<LayoutElement>()->preferredHeight = height;
  return rt;
}

// Without an explicit height the label asks for 1.4 times its font size, so 15 gives 21. Either
// way it gets a LayoutElement, which callers may adjust afterwards.
Text* Label(RectTransform* parent, const std::string& text, float size, bool bold = false,
            TextAnchor align = TextAnchor::MiddleLeft, float height = -1) {
  RectTransform* rt = Element("Label", parent, height < 0 ? size * 1.4f : height);
  Text* t = rt->gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = bold;
  t->alignment = align;
  t->color = kText;
  return t;
}

// For text inside a button, slot or field: it stretches over its parent, inset by 8 at the left
// and right, and has no LayoutElement because no layout group places it.
Text* FillLabel(RectTransform* parent, const std::string& text, float size, TextAnchor align) {
  RectTransform* rt = CreateUIElement("Label", parent);
  rt->Stretch({8, 0}, {8, 0});
  Text* t = rt->gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = align;
  t->color = kText;
  return t;
}

Button* MakeButton(RectTransform* parent, const std::string& text, float width) {
  RectTransform* rt = Element("Button", parent, 40);
  // The LayoutElement is there because Element was given a height of 40.
  rt->GetComponent<LayoutElement>()->preferredWidth = width;
  Image* bg = rt->gameObject().AddComponent<Image>();
  bg->color = kAccent;
  bg->cornerRadius = 10;
  Button* b = rt->gameObject().AddComponent<Button>();
  FillLabel(rt, text, 18, TextAnchor::MiddleCenter)->bold = true;
  return b;
}

// Children take their own preferred widths from the left and are stretched to the row's height. A
// child that should keep its own height needs childForceExpandHeight turned off, as the row of
// filled images does.
RectTransform* Row(RectTransform* parent, float height, float spacing = 10) {
  RectTransform* rt = Element("Row", parent, height);
  auto* h = rt->gameObject().AddComponent<HorizontalLayoutGroup>();
  h->spacing = spacing;
  h->childControlWidth = true;
  h->childControlHeight = true;
  h->childForceExpandWidth = false;
  h->childForceExpandHeight = true;
  h->childAlignment = TextAnchor::MiddleLeft;
  return rt;
}

std::shared_ptr<AudioClip> ClickClip() {
  SynthPatch p;
  SynthVoice v;
  v.wave = Waveform::Triangle;
  v.frequency = 880;
  v.frequencyEnd = 1320;
  v.duration = 0.09f;
  v.volume = 0.6f;
  v.sustain = 0;
  v.decay = 0.08f;
  p.voices.push_back(v);
  return Synth::MakeClip("showcaseClick", p);
}

}  // namespace

// The listeners capture raw pointers to components on the panel. The buttons that call them are
// the panel's descendants, so both belong to the same object tree; moving a captured component
// elsewhere would break that.
void BuildShowcaseWidgets(GameObject& canvasObject) {
  UIRuntime::Install();
  // With null graphics the sound device is opened silent too.
  AudioDevice::Open(/*silent=*/Graphics::isNull());

  auto* canvas = canvasObject.AddComponent<Canvas>();
  canvas->sortingOrder = 10;
  auto* scaler = canvasObject.AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1280, 720};
  scaler->matchWidthOrHeight = 0.5f;
  EventSystem::Ensure();
  RectTransform* root = &canvas->rectTransform();

  // The panel, along the right edge, a column of rows.
  RectTransform* panel = CreateUIElement("Widgets", root, false);
  // Both x anchors sit on the right edge, so 420 is the width itself, while y spans the full
  // height and -40 is taken off it. On a canvas 720 high the panel is 680 high, with 20 free
  // above, below and to the right.
  panel->anchorMin = {1, 0};
  panel->anchorMax = {1, 1};
  panel->pivot = {1, 0.5f};
  panel->sizeDelta = {420, -40};
  panel->anchoredPosition = {-20, 0};
  Image* panelImage = panel->gameObject().AddComponent<Image>();
  panelImage->color = kPanel;
  panelImage->cornerRadius = 18;
  auto* column = panel->gameObject().AddComponent<VerticalLayoutGroup>();
  column->padding = {18, 18, 16, 16};
  column->spacing = 10;
  column->childControlWidth = true;
  column->childControlHeight = true;
  column->childForceExpandWidth = true;
  column->childForceExpandHeight = false;
  // Its alpha covers the panel and everything in it, so the fade below needs only this one target.
  auto* fadeGroup = panel->gameObject().AddComponent<CanvasGroup>();
  panel->gameObject().SetActive(true);

  Label(panel, "Interface toolkit", 30, true);
  Label(panel, "Latin, кириллица — “DejaVu Sans” at 14 to 56 px…", 15);
  Text* localized = Label(panel, "", 20);
  auto* loc = localized->gameObject().AddComponent<LocalizedText>();
  loc->key = "Battery_d";
  localized->wrap = true;
  // Replaces the 28 that Label derived from size 20. At size 17 and 1.4 per line, two wrapped
  // lines need about 48, which fits in 54.
  localized->GetComponent<LayoutElement>()->preferredHeight = 54;
  localized->fontSize = 17;
  // The key was set after the component was added, so the text is fetched again with it.
  loc->Refresh();

  // Buttons: a sound, a language switch, a fade of the whole panel.
  auto* clickSource = panel->gameObject().AddComponent<AudioSource>();
  clickSource->clip = ClickClip();
  RectTransform* buttons = Row(panel, 40);
  Button* sound = MakeButton(buttons, "Sound", 110);
  sound->onClick.AddListener([clickSource] { clickSource->Play(); });
  Button* language = MakeButton(buttons, "Language", 130);
  language->onClick.AddListener([] {
    auto langs = Localization::AvailableLanguages();
    // Also keeps the remainder below from dividing by zero.
    if (langs.empty()) return;
    size_t i = 0;
    while (i < langs.size() && langs[i] != Localization::CurrentLanguage()) ++i;
    // Steps to the next language and wraps at the end: with three languages and the last one
    // current, i is 2 and (2 + 1) % 3 gives 0.
    Localization::SetLanguage(langs[(i + 1) % langs.size()]);
  });
  Button* fade = MakeButton(buttons, "Fade", 110);
  auto* fadePlayer = panel->gameObject().AddComponent<FeedbackPlayer>();
  fadePlayer->playerName = "panelFade";
  // The fade runs at the same speed whatever the game's time scale.
  fadePlayer->unscaledTime = true;
  {
    auto* out = fadePlayer->Add<FadeFeedback>();
    out->target = UIFeedbacks::Alpha(*fadeGroup);
    out->from = 1, out->to = 0.25f, out->duration = 0.4f;
    // Starts from the 0.25 the first fade ends on and returns to 1, so the panel ends fully
    // visible. Its delay of 0.8 outlasts the first fade's 0.4, which keeps the two from writing
    // the same alpha at once.
    auto* back = fadePlayer->Add<FadeFeedback>();
    back->target = UIFeedbacks::Alpha(*fadeGroup);
    back->from = 0.25f, back->to = 1, back->duration = 0.4f, back->delay = 0.8f;
    auto* pulse = fadePlayer->Add<ScaleFeedback>();
    // Only the pressed button swells; the two fades act on the whole panel.
    pulse->target = FeedbackTargets::LocalScale(fade->transform());
    pulse->peak = 1.15f, pulse->duration = 0.25f;
  }
  fade->onClick.AddListener([fadePlayer] { fadePlayer->Restart(); });

  // A slider that sets the sound level through the mixer, as the settings screen does.
  Label(panel, "Sounds volume", 16);
  RectTransform* sliderRt = Element("Slider", panel, 26);
  Image* track = sliderRt->gameObject().AddComponent<Image>();
  track->color = {1, 1, 1, 0.15f};
  track->cornerRadius = 8;
  RectTransform* fill = CreateUIElement("Fill", sliderRt);
  // With no size of its own, the fill covers exactly the span of its anchors.
  fill->sizeDelta = {0, 0};
  Image* fillImage = fill->gameObject().AddComponent<Image>();
  fillImage->color = kAccent;
  fillImage->cornerRadius = 8;
  // The fill and the knob let the pointer through to the track, whose object holds the Slider.
  fillImage->raycastTarget = false;
  auto* slider = sliderRt->gameObject().AddComponent<Slider>();
  RectTransform* handleArea = CreateUIElement("Handle Area", sliderRt);
  // The inset of 12 keeps the knob, 26 wide, from hanging far off the track: at either end it
  // passes the edge by 1 instead of 13.
  handleArea->Stretch({12, 0}, {12, 0});
  RectTransform* handle = CreateUIElement("Handle", handleArea);
  handle->sizeDelta = {26, 6};
  Image* knob = handle->gameObject().AddComponent<Image>();
  knob->color = Color::white();
  knob->cornerRadius = 13;
  knob->raycastTarget = false;
  slider->targetGraphic.Reset(knob);
  slider->fillRect.Reset(fill);
  slider->handleRect.Reset(handle);
  // Places the knob at full without calling listeners, so building the panel leaves the mixer's
  // level as it was.
  slider->SetValueWithoutNotify(1);
  slider->onValueChanged.AddListener([](float v) {
    // Maps the slider straight onto decibels: 1 gives 0, 0.5 gives -40 and 0 gives -80. Values
    // outside 0 to 1 are held to those ends.
    AudioMixer::main().SetFloat("SoundsVolume", v < 0 ? -80.0f : std::min(v, 1.0f) * 80 - 80);
  });

  // An integer-only field with a character limit.
  RectTransform* fieldRow = Row(panel, 36);
  Text* seedLabel = Label(fieldRow, "Seed", 18);
  seedLabel->GetComponent<LayoutElement>()->preferredWidth = 60;
  RectTransform* fieldRt = Element("SeedField", fieldRow, 36);
  // Kept inactive until the text, placeholder and input rules are set, so the field first becomes
  // active fully wired.
  fieldRt->gameObject().SetActive(false);
  fieldRt->GetComponent<LayoutElement>()->preferredWidth = 200;
  Image* fieldBg = fieldRt->gameObject().AddComponent<Image>();
  fieldBg->color = {0.95f, 0.96f, 1, 1};
  fieldBg->cornerRadius = 6;
  auto* field = fieldRt->gameObject().AddComponent<InputField>();
  Text* fieldText = FillLabel(fieldRt, "", 18, TextAnchor::MiddleLeft);
  fieldText->color = {0.1f, 0.1f, 0.15f, 1};
  Text* placeholder = FillLabel(fieldRt, "digits only", 18, TextAnchor::MiddleLeft);
  placeholder->color = {0.1f, 0.1f, 0.15f, 0.4f};
  field->textComponent.Reset(fieldText);
  field->placeholder.Reset(placeholder);
  field->contentType = InputField::ContentType::IntegerNumber;
  // Nine digits reach at most 999999999, which still fits a signed 32-bit integer.
  field->characterLimit = 9;
  fieldRt->gameObject().SetActive(true);

  // A horizontal scroll view of slots, laid out by a group and sized by a fitter.
  Label(panel, "Drag or fling the slots", 16);
  RectTransform* view = Element("ScrollView", panel, 96);
  Image* viewBg = view->gameObject().AddComponent<Image>();
  viewBg->color = {0, 0, 0, 0.25f};
  viewBg->cornerRadius = 10;
  // Clips the slots that lie outside the view.
  view->gameObject().AddComponent<RectMask2D>();
  RectTransform* content = CreateUIElement("Content", view, false);
  // Pinned to the view's left edge with its pivot there, so the content grows to the right as the
  // fitter sets its width.
  content->anchorMin = {0, 0};
  content->anchorMax = {0, 1};
  content->pivot = {0, 0.5f};
  content->sizeDelta = {0, 0};
  auto* row = content->gameObject().AddComponent<HorizontalLayoutGroup>();
  row->padding = {10, 10, 10, 10};
  row->spacing = 10;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  row->childAlignment = TextAnchor::MiddleLeft;
  // Twelve slots of 76, eleven gaps of 10 and 20 of padding make 1042, against a view 384 wide
  // inside the panel's padding; the difference is what can be scrolled.
  content->gameObject().AddComponent<ContentSizeFitter>()->horizontalFit =
      ContentSizeFitter::FitMode::PreferredSize;
  content->gameObject().SetActive(true);
  for (int i = 0; i < 12; ++i) {
    RectTransform* slot = CreateUIElement("Slot", content);
    // 76 plus the padding of 10 above and below fills the view's height of 96.
    slot->sizeDelta = {76, 76};
    Image* img = slot->gameObject().AddComponent<Image>();
    // Position around a colour circle, from 0 to 11/12. The three channels follow sines about a
    // third of a turn apart, so neighbouring slots differ gently; the first slot comes out near
    // 0.4, 0.85, 0.21.
    float h = i / 12.0f;
    img->color = {0.4f + 0.5f * std::sin(6.28f * h), 0.5f + 0.4f * std::sin(6.28f * (h + 0.33f)),
                  0.55f + 0.4f * std::sin(6.28f * (h + 0.66f)), 1};
    img->cornerRadius = 12;
    FillLabel(slot, std::to_string(i + 1), 28, TextAnchor::MiddleCenter)->bold = true;
  }
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->content.Reset(content);
  scroll->vertical = false;

  // Filled images: a bar and a radial timer.
  RectTransform* fills = Row(panel, 56, 16);
  // Row stretches its children by default, which would pull the 20-high bar up to 56.
  fills->GetComponent<HorizontalLayoutGroup>()->childForceExpandHeight = false;
  fills->GetComponent<HorizontalLayoutGroup>()->childAlignment = TextAnchor::MiddleLeft;
  RectTransform* barRt = Element("Bar", fills, 20);
  barRt->GetComponent<LayoutElement>()->preferredWidth = 220;
  Image* bar = barRt->gameObject().AddComponent<Image>();
  bar->color = {0.35f, 0.85f, 0.45f, 1};
  bar->type = Image::Type::Filled;
  // Fixed at 70%; the driver animates only the ring.
  bar->fillAmount = 0.7f;
  bar->cornerRadius = 6;
  RectTransform* ringRt = Element("Timer", fills, 56);
  ringRt->GetComponent<LayoutElement>()->preferredWidth = 56;
  Image* ring = ringRt->gameObject().AddComponent<Image>();
  ring->color = {1, 0.75f, 0.2f, 1};
  ring->type = Image::Type::Filled;
  ring->fillMethod = Image::FillMethod::Radial360;

  // Empty until the driver's first Update writes it.
  Text* readout = Label(panel, "", 15);
  auto* driver = panel->gameObject().AddComponent<ShowcaseWidgetsDriver>();
  driver->ring.Reset(ring);
  driver->readout.Reset(readout);
  driver->slider.Reset(slider);
  driver->scroll.Reset(scroll);

  // A label standing at the planet's centre, facing the camera.
  auto* worldLabel = GameObject::Create("Planet label")->AddComponent<WorldLabel>();
  // Created without a parent, so it is outside the canvas: the panel's fade does not touch it, and
  // it does not go away with the panel.
  worldLabel->text = "Starvane";
  worldLabel->fontSize = 26;
  worldLabel->bold = true;
}

}  // namespace sv
