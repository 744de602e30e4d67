#pragma once

#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "support/EngineTest.h"

namespace sv {

// A fresh 800 x 600 screen with one pixel-sized canvas, an event system and a scripted
// pointer that the frame loop's input phase reads.
class UITest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UI::Reset();
    UI::SetScreenSize({800, 600});
    UI::SetPointerSource([this] { return pointers; });
    canvas = GameObject::Create("Canvas", nullptr, false)->AddComponent<Canvas>();
    scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    canvas->gameObject().SetActive(true);
    events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    UI::Reset();
  }

  RectTransform& root() { return canvas->rectTransform(); }

  // A box of `size` centred at the canvas point `center` (y up) under `parent`, with an image.
  RectTransform* Box(const std::string& name, Vector2 center, Vector2 size,
                     RectTransform* parent = nullptr) {
    if (!parent) parent = &root();
    Canvas::ForceUpdateCanvases();
    RectTransform* rt = CreateUIElement(name, parent, false);
    rt->anchorMin = rt->anchorMax = {0, 0};
    // Anchored at the parent's lower-left corner, so `center` is relative to it.
    rt->anchoredPosition = parent == &root() ? center : center - parent->canvasRect().min();
    rt->sizeDelta = size;
    rt->gameObject().AddComponent<Image>();
    rt->gameObject().SetActive(true);
    return rt;
  }

  // Screen pixel of a canvas point: the same point, as the canvas has scale 1.
  static Vector2 Screen(Vector2 canvasPoint) { return canvasPoint; }

  void Down(Vector2 screen) { pointers = {{0, screen, true}}; RunFrames(1); }
  void MoveTo(Vector2 screen) { pointers = {{0, screen, true}}; RunFrames(1); }
  void Up(Vector2 screen) { pointers = {{0, screen, false}}; RunFrames(1); }
  void Tap(Vector2 screen) { Down(screen); Up(screen); }
  void Drag(Vector2 from, Vector2 to, int steps = 5) {
    Down(from);
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (float(i) / steps));
    Up(to);
  }

  Canvas* canvas = nullptr;
  CanvasScaler* scaler = nullptr;
  EventSystem* events = nullptr;
  std::vector<UIPointer> pointers;
};

}  // namespace sv
