#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <stb_image.h>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/CloudCover.h"
#include "platform/render/GlGraphicsDevice.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlWindow.h"
#include "platform/render/Window.h"
#include "platform/scene/GameObject.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

// Renders real pictures through an off-screen SDL window, once with a desktop OpenGL 3.3
// core context and once with the phones' OpenGL ES 3.0, and reads the pixels back.
class GlRenderTest : public EngineTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Graphics::Reset();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions o;
    o.width = 128;
    o.height = 96;
    o.gles = GetParam();
    o.hidden = true;
    o.vsync = false;
    LogCapture log;
    window = SdlWindow::Create(o);
    if (!window) {
      std::string why = log.Lines().empty() ? "unknown" : log.Lines().back();
      GTEST_SKIP() << (GetParam() ? "OpenGL ES 3.0" : "OpenGL 3.3") << " unavailable: " << why;
    }
    cameraObject = GameObject::Create("cam");
    camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color::clear();
  }
  void TearDown() override {
    EngineTest::TearDown();  // components go while the GL device still exists
    window.reset();
    Graphics::Reset();
  }

  // A quad at depth z spanning x in [x0, x1], y in [-1, 1], wound clockwise as seen from
  // the camera (a front face) unless `backFacing`.
  MeshRenderer* Quad(float x0, float x1, float z, Color32 c, bool backFacing, ShaderKind kind) {
    auto m = std::make_shared<Mesh>();
    m->SetVertices({{x0, -1, z}, {x0, 1, z}, {x1, -1, z}, {x1, 1, z}});
    m->SetColors({c, c, c, c});
    if (backFacing)
      m->SetTriangles({0, 2, 1, 2, 3, 1});
    else
      m->SetTriangles({0, 1, 2, 2, 1, 3});
    m->RecalculateNormals();
    GameObject* go = GameObject::Create("quad");
    go->AddComponent<MeshFilter>(m);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(Material::Create(kind));
    return r;
  }

  static Color32 At(const std::vector<uint8_t>& px, int w, int x, int y) {
    size_t i = (static_cast<size_t>(y) * w + x) * 4;
    return Color32(px[i], px[i + 1], px[i + 2], px[i + 3]);
  }

  std::unique_ptr<SdlWindow> window;
  GameObject* cameraObject = nullptr;
  Camera* camera = nullptr;
};

TEST_P(GlRenderTest, FrontFacesDrawOnTheRightSideAndBackFacesAreCulled) {
  Quad(0.3f, 3.0f, 5.0f, Color32(255, 0, 0), false, ShaderKind::Unlit);    // right half
  Quad(-3.0f, -0.3f, 5.0f, Color32(0, 255, 0), true, ShaderKind::Unlit);   // left, culled
  camera->targetTexture = std::make_shared<RenderTexture>(64, 64);
  camera->Render();
  std::vector<uint8_t> px = camera->targetTexture->ReadPixels();
  ASSERT_EQ(px.size(), 64u * 64u * 4u);
  EXPECT_EQ(At(px, 64, 50, 32), Color32(255, 0, 0, 255));
  EXPECT_EQ(At(px, 64, 12, 32), Color32(0, 0, 0, 0));  // transparent where nothing drew
  EXPECT_EQ(At(px, 64, 32, 60), Color32(0, 0, 0, 0));
}

TEST_P(GlRenderTest, SunLightsFacesThatFaceIt) {
  RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
  RenderSettings::sunColor = {0.8f, 0.8f, 0.8f, 1};
  RenderSettings::sunDirection = {0, 0, 1};  // travelling away from the camera: faces lit
  Quad(-3.0f, 3.0f, 5.0f, Color32(255, 255, 255), false, ShaderKind::Lit);
  camera->targetTexture = std::make_shared<RenderTexture>(16, 16);
  camera->Render();
  Color32 lit = At(camera->targetTexture->ReadPixels(), 16, 8, 8);
  EXPECT_GE(lit.r, 250);
  RenderSettings::sunDirection = {0, 0, -1};  // from behind: ambient and the faint back light
  camera->Render();
  Color32 dark = At(camera->targetTexture->ReadPixels(), 16, 8, 8);
  EXPECT_NEAR(dark.r, (0.2f + 0.13f) * 255, 2);
  // Turned half away, the back light fades: the night side keeps its shading.
  RenderSettings::sunDirection = Vec3::Normalize(Vector3(1, 0, -1));
  camera->Render();
  Color32 side = At(camera->targetTexture->ReadPixels(), 16, 8, 8);
  EXPECT_LT(side.r, dark.r - 6);
  EXPECT_GT(side.r, 51 - 2);
}

TEST_P(GlRenderTest, ScaledSceneFillsTheWindowAndScreenshotIsWritten) {
  RenderSettings::SetRenderScale(0.5f);
  Quad(0.3f, 30.0f, 5.0f, Color32(255, 0, 0), false, ShaderKind::Unlit);
  camera->backgroundColor = {0, 0, 1, 1};
  Graphics::RenderFrame();
  int w = 0, h = 0;
  auto& gl = static_cast<GlGraphicsDevice&>(Graphics::device());
  std::vector<uint8_t> px = gl.ReadWindowPixels(w, h);
  ASSERT_EQ(w, Screen::width());
  EXPECT_EQ(At(px, w, w - 4, h / 2), Color32(255, 0, 0, 255));
  EXPECT_EQ(At(px, w, 4, h / 2), Color32(0, 0, 255, 255));

  auto path = std::filesystem::temp_directory_path() / ("sv_gl_screenshot-" + std::to_string(::getpid()) + ".png");
  std::filesystem::remove(path);
  ASSERT_TRUE(gl.SaveScreenshot(path.string()));
  int iw = 0, ih = 0, n = 0;
  unsigned char* img = stbi_load(path.c_str(), &iw, &ih, &n, 4);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(iw, w);
  EXPECT_EQ(ih, h);
  // PNG rows run top-down: the quad's red is in the middle row, the top is background.
  const size_t mid = static_cast<size_t>(ih / 2) * iw;
  EXPECT_EQ(img[(mid + iw - 4) * 4], 255);
  EXPECT_EQ(img[(mid + 4) * 4 + 2], 255);
  EXPECT_EQ(img[(iw - 4) * 4 + 2], 255);
  stbi_image_free(img);
  std::filesystem::remove(path);
}

TEST_P(GlRenderTest, TurnedWindowDrawsTheWholePictureInItsNewShape) {
  Quad(0.3f, 30.0f, 5.0f, Color32(255, 0, 0), false, ShaderKind::Unlit);
  camera->backgroundColor = {0, 0, 1, 1};
  Window::Rotate();  // 128 x 96 becomes 96 x 128
  ASSERT_EQ(Screen::width(), 96);
  ASSERT_EQ(Screen::height(), 128);
  Graphics::RenderFrame();
  int w = 0, h = 0;
  std::vector<uint8_t> px = static_cast<GlGraphicsDevice&>(Graphics::device()).ReadWindowPixels(w, h);
  EXPECT_EQ(w, 96);
  EXPECT_EQ(h, 128);
  EXPECT_EQ(At(px, w, w - 4, h / 2), Color32(255, 0, 0, 255));
  EXPECT_EQ(At(px, w, 4, h / 2), Color32(0, 0, 255, 255));
  EXPECT_EQ(At(px, w, w - 4, h - 2), Color32(0, 0, 255, 255));  // above the quad: sky
}

TEST_P(GlRenderTest, CloudsShowWhereTheirCoverIsAndLeaveClearSkyAsItWas) {
  MeshRenderer* sky = Quad(-30.0f, 30.0f, 6.0f, Color32(255, 0, 0), false, ShaderKind::Unlit);
  MeshRenderer* cloud = Quad(-0.5f, 0.5f, 5.0f, Color32(255, 255, 255), false, ShaderKind::Clouds);
  auto material = Material::Create(ShaderKind::Clouds, BlendMode::Transparent);
  material->SetFloat("_Scale", 0.03f);
  cloud->SetSharedMaterial(material);
  const std::vector<Vector3> corners = {{-0.5f, -1, 5}, {-0.5f, 1, 5}, {0.5f, -1, 5}, {0.5f, 1, 5}};
  // Where the cover is the same at the four corners, the shell is moved there.
  auto placeAt = [&](float cover) {
    for (int i = 0; i < 20000; ++i) {
      const Vector3 offset(i * 0.37f, 0, 0);
      bool all = true;
      for (const Vector3& c : corners) all = all && CloudCover::At(c + offset, 0.03f) == cover;
      if (!all) continue;
      cloud->transform().SetPosition(offset);
      sky->transform().SetPosition(offset);
      cameraObject->transform().SetPosition(offset);
      return true;
    }
    return false;
  };
  camera->targetTexture = std::make_shared<RenderTexture>(32, 32);
  ASSERT_TRUE(placeAt(0.0f));
  camera->Render();
  EXPECT_EQ(At(camera->targetTexture->ReadPixels(), 32, 16, 16), Color32(255, 0, 0, 255));
  ASSERT_TRUE(placeAt(1.0f));
  camera->Render();
  const Color32 covered = At(camera->targetTexture->ReadPixels(), 32, 16, 16);
  EXPECT_GT(covered.g, 100);  // white cloud over the red
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlRenderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GLES3" : "GL33"; });

}  // namespace
}  // namespace sv
