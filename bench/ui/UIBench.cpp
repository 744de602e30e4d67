#include <benchmark/benchmark.h>

#include <imgui.h>

#include <string>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/FrameLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIFonts.h"

namespace sv {
namespace {

// A screen of 200 widgets as the game's menus have them: 10 panels (rounded image, masked,
// vertical layout) of 20 rows; each row alternates a button with a label, a plain label
// (Latin and Cyrillic), a progress bar and an icon with a count.
Canvas* BuildScreen() {
  Log::SetEcho(false);
  FrameLoop::Reset();
  UI::Reset();
  UI::SetScreenSize({1920, 1080});
  UIFonts::Atlas();  // built once, outside the timing
  auto* canvas = GameObject::Create("Canvas", nullptr, false)->AddComponent<Canvas>();
  auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1280, 720};
  canvas->gameObject().SetActive(true);
  int widgets = 0;
  for (int p = 0; p < 10; ++p) {
    RectTransform* panel = CreateUIElement("panel", &canvas->rectTransform(), false);
    panel->anchorMin = {p * 0.1f, 0};
    panel->anchorMax = {p * 0.1f + 0.1f, 1};
    panel->sizeDelta = {-8, -8};
    panel->gameObject().AddComponent<Image>()->cornerRadius = 8;
    panel->gameObject().AddComponent<RectMask2D>();
    auto* v = panel->gameObject().AddComponent<VerticalLayoutGroup>();
    v->childControlWidth = v->childControlHeight = true;
    v->childForceExpandHeight = false;
    v->padding = {4, 4, 4, 4};
    v->spacing = 2;
    panel->gameObject().SetActive(true);
    for (int r = 0; r < 20; ++r, ++widgets) {
      RectTransform* row = CreateUIElement("row", panel, false);
      row->sizeDelta = {0, 32};
      switch (r % 4) {
        case 0: {
          auto* img = row->gameObject().AddComponent<Image>();
          img->color = {0.2f, 0.5f, 0.9f, 1};
          img->cornerRadius = 6;
          row->gameObject().AddComponent<Button>();
          RectTransform* label = CreateUIElement("label", row);
          label->Stretch();
          auto* t = label->gameObject().AddComponent<Text>();
          t->text = "Craft " + std::to_string(r);
          t->alignment = TextAnchor::MiddleCenter;
          t->fontSize = 18;
          break;
        }
        case 1: {
          auto* t = row->gameObject().AddComponent<Text>();
          t->text = r % 8 == 1 ? "Iron ore x12" : "Железная руда x12";
          t->fontSize = 16;
          break;
        }
        case 2: {
          auto* img = row->gameObject().AddComponent<Image>();
          img->type = Image::Type::Filled;
          img->fillAmount = 0.3f + 0.03f * r;
          img->color = {0.3f, 0.9f, 0.4f, 1};
          break;
        }
        default: {
          auto* icon = row->gameObject().AddComponent<Image>();
          icon->type = Image::Type::Filled;
          icon->fillMethod = Image::FillMethod::Radial360;
          icon->fillAmount = 0.75f;
          RectTransform* count = CreateUIElement("count", row);
          count->Stretch();
          auto* t = count->gameObject().AddComponent<Text>();
          t->text = std::to_string(r * 7);
          t->alignment = TextAnchor::MiddleRight;
          break;
        }
      }
      row->gameObject().SetActive(true);
    }
  }
  benchmark::DoNotOptimize(widgets);
  return canvas;
}

// Layout and draw lists of the whole screen, as the overlay step builds them every frame.
void BM_BuildDrawLists200Widgets(benchmark::State& state) {
  BuildScreen();
  int vertices = 0;
  for (auto _ : state) {
    const ImDrawData& d = UI::BuildDrawData();
    vertices = d.TotalVtxCount;
    benchmark::DoNotOptimize(vertices);
  }
  state.counters["vertices"] = vertices;
  FrameLoop::Reset();
}
BENCHMARK(BM_BuildDrawLists200Widgets)->Unit(benchmark::kMicrosecond);

// The layout pass alone (anchors, layout groups, text measuring).
void BM_Layout200Widgets(benchmark::State& state) {
  BuildScreen();
  for (auto _ : state) Canvas::ForceUpdateCanvases();
  FrameLoop::Reset();
}
BENCHMARK(BM_Layout200Widgets)->Unit(benchmark::kMicrosecond);

// A tap's hit test (layout pass included) against the same screen.
void BM_HitTest200Widgets(benchmark::State& state) {
  BuildScreen();
  float x = 0;
  for (auto _ : state) {
    x = x > 1900 ? 10 : x + 37;
    benchmark::DoNotOptimize(UI::Raycast({x, 500}));
  }
  FrameLoop::Reset();
}
BENCHMARK(BM_HitTest200Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sv

BENCHMARK_MAIN();
