#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlGraphicsDevice.h"
#include "platform/render/Graphics.h"
#include "platform/render/SdlWindow.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRuntime.h"
#include "platform/ui/UITextures.h"
#include "UITestSupport.h"

namespace sv {
namespace {

// Draws an interface through a real off-screen window, with the desktop OpenGL 3.3 core and
// with the phones' OpenGL ES 3.0 context, and reads the pixels back.
class GLBackendTest : public UITest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    UITest::SetUp();
    Graphics::Reset();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions o;
    o.width = 160;
    o.height = 120;
    o.gles = GetParam();
    o.hidden = true;
    o.vsync = false;
    LogCapture log;
    window = SdlWindow::Create(o);
    if (!window) GTEST_SKIP() << "no GL context: " << (log.Lines().empty() ? "" : log.Lines().back());
    UIRuntime::Install();
    GameObject::Create("cam")->AddComponent<Camera>()->backgroundColor = Color::black();
  }
  void TearDown() override {
    UIRuntime::Shutdown();
    UITest::TearDown();
    window.reset();
    Graphics::Reset();
  }
  Color32 Pixel(const std::vector<uint8_t>& px, int w, int x, int y) {
    const uint8_t* p = &px[(size_t(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  std::unique_ptr<SdlWindow> window;
};

TEST_P(GLBackendTest, DrawsColouredTexturedAndTextElements) {
  Image* red = Box("red", {40, 90}, {60, 40})->GetComponent<Image>();
  red->color = {1, 0, 0, 1};
  // Bottom row green, top row blue (rows run bottom-up): drawn the right way up.
  auto tex = std::make_shared<Texture2D>(2, 2);
  tex->filterMode = FilterMode::Point;
  tex->SetPixels32({Color32(0, 255, 0, 255), Color32(0, 255, 0, 255), Color32(0, 0, 255, 255),
                    Color32(0, 0, 255, 255)});
  Image* green = Box("green", {120, 90}, {60, 40})->GetComponent<Image>();
  green->texture = UITextures::Add(tex);
  RectTransform* label = Box("label", {80, 30}, {150, 50});
  label->GetComponent<Image>()->color = Color::clear();
  Text* text = label->gameObject().AddComponent<Text>();
  text->text = "ЖЖЖ";
  text->fontSize = 40;
  text->bold = true;
  text->alignment = TextAnchor::MiddleCenter;

  Graphics::RenderFrame();
  int w = 0, h = 0;
  auto& gl = static_cast<GlGraphicsDevice&>(Graphics::device());
  std::vector<uint8_t> px = gl.ReadWindowPixels(w, h);  // bottom row first, as screen points
  ASSERT_EQ(w, 160);
  EXPECT_EQ(Pixel(px, w, 40, 90), Color32(255, 0, 0, 255));
  EXPECT_EQ(Pixel(px, w, 120, 80), Color32(0, 255, 0, 255));
  EXPECT_EQ(Pixel(px, w, 120, 100), Color32(0, 0, 255, 255));
  EXPECT_EQ(Pixel(px, w, 80, 115), Color32(0, 0, 0, 255));
  int bright = 0;
  for (int y = 5; y < 55; ++y)
    for (int x = 5; x < 155; ++x) bright += Pixel(px, w, x, y).r > 200;
  EXPECT_GT(bright, 100);  // the glyphs came through the one-byte atlas as white
}

// Shapes and text share the font atlas but are drawn by different programs: the order of the
// list must hold across the split, and what it issued is counted.
TEST_P(GLBackendTest, ShapesOverTextStayOnTopAndTheDrawsAreCounted) {
  RectTransform* label = Box("label", {80, 60}, {150, 60});
  label->GetComponent<Image>()->color = {0, 0, 0.5f, 1};
  Text* text = label->gameObject().AddComponent<Text>();
  text->text = "ЖЖЖЖЖЖ";
  text->fontSize = 40;
  text->bold = true;
  text->alignment = TextAnchor::MiddleCenter;
  // Drawn after the text, over its left half.
  Box("cover", {40, 60}, {80, 60})->GetComponent<Image>()->color = {0, 1, 0, 1};

  Graphics::RenderFrame();
  int w = 0, h = 0;
  auto& gl = static_cast<GlGraphicsDevice&>(Graphics::device());
  std::vector<uint8_t> px = gl.ReadWindowPixels(w, h);
  int brightLeft = 0, brightRight = 0;
  for (int y = 40; y < 80; ++y)
    for (int x = 5; x < 155; ++x) {
      const Color32 c = Pixel(px, w, x, y);
      if (x < 78) EXPECT_EQ(c, Color32(0, 255, 0, 255)) << x << "," << y;
      if (c.r > 200) (x < 78 ? brightLeft : brightRight)++;
    }
  EXPECT_EQ(brightLeft, 0);
  EXPECT_GT(brightRight, 50);
  EXPECT_EQ(Pixel(px, w, 150, 35), Color32(0, 0, 128, 255));
  // Panel, glyphs, cover: at least three draws, and the program switches between them.
  EXPECT_GE(Graphics::stats().drawCalls, 3);
  EXPECT_GE(Graphics::stats().stateChanges, 2);
}

INSTANTIATE_TEST_SUITE_P(Contexts, GLBackendTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GLES3" : "GL33"; });

}  // namespace
}  // namespace sv
