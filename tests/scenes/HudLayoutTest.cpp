// The planet view's pieces keep clear of each other, of the toast and of the screen's edges
// at the common phone and desktop sizes, in both orientations.
#include <sstream>

#include "guidance/Toast.h"
#include "input/ScreenManager.h"
#include "menu/MenuSceneFixture.h"
#include "platform/loc/Localization.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "scenes/HudLayout.h"

namespace sv::test {
namespace {

std::string Str(const Rect& r) {
  std::ostringstream s;
  s << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
  return s.str();
}

class HudLayoutTest : public MenuSceneTest {};

TEST_F(HudLayoutTest, PiecesKeepClearAtCommonSizes) {
  LoadMenu();  // the toast lives with the services the menu makes
  ASSERT_TRUE(Toast::instance);
  // The gameplay interface's canvas, scaled the way the scene scales it.
  GameObject* root = GameObject::Create("Canvas", nullptr, false);
  auto* canvas = root->AddComponent<Canvas>();
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->matchWidthOrHeight = 0.5f;
  root->AddComponent<ScreenManager>()->currentCanvasScaler = scaler;
  auto* layout = root->AddComponent<HudLayout>();
  layout->canvas = canvas;
  root->SetActive(true);

  struct Size {
    const char* name;
    Vector2 pixels;
  };
  const Size sizes[] = {{"1280x720", {1280, 720}},   {"1920x1080", {1920, 1080}},
                        {"720x1280", {720, 1280}},   {"412x915 at 2x", {824, 1830}},
                        {"915x412 at 2x", {1830, 824}}};
  for (const Size& size : sizes) {
    UI::SetScreenSize(size.pixels);
    Screen::SetSize(static_cast<int>(size.pixels.x), static_cast<int>(size.pixels.y));
    Toast::ShowToast("Hello", 3);
    RunFrames(6);
    Canvas::ForceUpdateCanvases();
    const Vector2 area = canvas->size();
    const std::optional<Rect> toast = layout->ToastRect();
    ASSERT_TRUE(toast) << size.name;
    const HudRects r = HudLayout::Arrange(area, toast);
    const std::pair<const char*, Rect> pieces[] = {
        {"pause", r.pause},         {"quest button", r.questButton}, {"quest panel", r.questPanel},
        {"health bar", r.health},   {"save indicator", r.save},      {"inventory", r.inventory},
        {"build", r.build},         {"find me", r.myLocation},       {"toast", *toast}};
    for (const auto& [name, rect] : pieces) {
      EXPECT_TRUE(rect.xMin() >= 0 && rect.yMin() >= 0 && rect.xMax() <= area.x + 0.5f &&
                  rect.yMax() <= area.y + 0.5f)
          << size.name << ": " << name << " " << Str(rect) << " leaves the screen " << area.x
          << " x " << area.y;
    }
    for (size_t a = 0; a < std::size(pieces); ++a)
      for (size_t b = a + 1; b < std::size(pieces); ++b) {
        const Rect both = pieces[a].second.Intersect(pieces[b].second);
        EXPECT_FALSE(both.width > 0.5f && both.height > 0.5f)
            << size.name << ": " << pieces[a].first << " " << Str(pieces[a].second) << " overlaps "
            << pieces[b].first << " " << Str(pieces[b].second);
      }
  }
  UI::SetScreenSize({1280, 720});
  Screen::SetSize(1280, 720);
}

// The indicator's slot has room for its text in every language (after the dot, before the
// right padding).
TEST_F(HudLayoutTest, SaveSlotFitsItsTextInEveryLanguage) {
  for (const std::string& language : Localization::AvailableLanguages()) {
    Localization::SetLanguage(language);
    const std::string text = Localization::Get("gp_saving");
    EXPECT_LE(Text::MeasureWidth(text, 17, false), HudLayout::kSaveWidth - 42) << language << " " << text;
  }
  EXPECT_GE(Localization::AvailableLanguages().size(), 4u);
  Localization::SetLanguage("en");
}

}  // namespace
}  // namespace sv::test
