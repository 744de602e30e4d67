#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <stb_image.h>

#include "platform/log/Log.h"
#include "platform/math/Icosphere.h"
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

// Glacier's sky as the player's camera sees it: a cloud shell of 1.24 x 32 units under a
// camera 17 units above the ground, in dry weather and at full rain (finer, darker clouds).
// Over a spot the cover fills, the ground must show through where the camera looks straight
// down, and the clouds keep their opacity where the view grazes the shell toward the rim.
// Rendered over black and over white: the difference is what the clouds let through.
TEST_P(GlRenderTest, CloudsOverThePlayerLetTheGroundShowAndStayFullTowardTheRim) {
  const float radius = 32.0f * 1.24f, cameraHeight = 32.0f + 17.0f;
  const UnitIcosphere sphere = UnitIcosphere::Build(5);
  auto mesh = std::make_shared<Mesh>("Clouds");
  mesh->SetVertices(sphere.vertices);
  mesh->SetNormals(sphere.vertices);
  mesh->SetColors(std::vector<Color32>(sphere.vertices.size(), Color32(255, 255, 255, 179)));
  std::vector<uint32_t> triangles;
  for (const auto& f : sphere.faces) triangles.insert(triangles.end(), {f[0], f[1], f[2]});
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateBounds();
  GameObject* shell = GameObject::Create("Clouds");
  shell->transform().SetLocalScale(Vector3(radius));
  shell->AddComponent<MeshFilter>(mesh);
  auto material = Material::Create(ShaderKind::Clouds, BlendMode::Transparent);
  shell->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  camera->fieldOfView = 40.0f;
  camera->targetTexture = std::make_shared<RenderTexture>(32, 32);
  const Vector3 eye(0, 0, -cameraHeight);  // from the planet's centre
  // Where a ray from the camera meets the shell.
  auto hit = [&](Vector3 d) {
    const float b = glm::dot(eye, d), c = glm::dot(eye, eye) - radius * radius;
    return eye + (-b - std::sqrt(b * b - c)) * d;
  };
  // Share of the background let through at the middle of the view, the planet placed where
  // the cover is full all round the point the camera looks at.
  auto through = [&](Vector3 look, float scale) {
    const Vector3 spot = hit(look);
    for (int i = 0; i < 40000; ++i) {
      const Vector3 centre(i * 0.37f, 3.0f, 0);
      bool full = true;
      for (Vector3 d : {Vector3(0), Vector3(2, 0, 0), Vector3(-2, 0, 0), Vector3(0, 2, 0),
                        Vector3(0, -2, 0), Vector3(0, 0, 2), Vector3(0, 0, -2)})
        full = full && CloudCover::At(centre + spot + d, scale) == 1.0f;
      if (!full) continue;
      shell->transform().SetPosition(centre);
      cameraObject->transform().SetPosition(centre + eye);
      cameraObject->transform().SetForward(look);
      camera->backgroundColor = Color::black();
      camera->Render();
      const Color32 dark = At(camera->targetTexture->ReadPixels(), 32, 16, 16);
      camera->backgroundColor = Color::white();
      camera->Render();
      const Color32 light = At(camera->targetTexture->ReadPixels(), 32, 16, 16);
      return ((light.r - dark.r) + (light.g - dark.g) + (light.b - dark.b)) / (3.0f * 255.0f);
    }
    ADD_FAILURE() << "no place of full cover";
    return 0.0f;
  };
  const float rim = 50.0f * kDeg2Rad;
  for (const auto& [scale, color] : {std::pair{0.03f, Color(0.85f, 0.9f, 1.0f, 0.7f)},
                                     std::pair{0.015f, Color(0.255f, 0.27f, 0.3f, 0.21f)}}) {
    SCOPED_TRACE(scale);
    material->SetFloat("_Scale", scale);
    material->SetColor("_Color", color);
    EXPECT_GT(through(Vector3(0, 0, 1), scale), 0.6f);  // straight down onto the player
    EXPECT_LT(through(Vector3(std::sin(rim), 0, std::cos(rim)), scale), 0.35f);
  }
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlRenderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GLES3" : "GL33"; });

}  // namespace
}  // namespace sv
