#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SdlWindow.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "support/EngineTest.h"
#include "widgets/IconRenderer.h"
#include "widgets/IconView.h"

namespace sv {
namespace {

// A box of `size` around `centre`, every face in one colour, as a mesh under the template
// root (the way models hang under their objects).
void AddBox(GameObject& root, Vector3 centre, Vector3 size, Color32 c) {
  auto m = std::make_shared<Mesh>("box");
  std::vector<Vector3> v;
  std::vector<uint32_t> t;
  const Vector3 h = size * 0.5f;
  const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                           {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : faces) {
    const uint32_t base = static_cast<uint32_t>(v.size());
    for (int k = 0; k < 4; ++k) {
      const int i = f[k];
      v.push_back(centre + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    }
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  m->SetVertices(v);
  m->SetColors(std::vector<Color32>(v.size(), c));
  m->SetTriangles(t);
  m->RecalculateNormals();
  m->RecalculateBounds();
  GameObject* part = GameObject::Create("part", &root.transform());
  part->AddComponent<MeshFilter>(m);
  part->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(ShaderKind::Unlit));
}

Color32 At(const Texture2D& t, int x, int y) { return t.GetPixel(x, y); }

// Rows and columns that hold any drawn (non-transparent) pixel: the drawn box.
struct Drawn {
  int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1, count = 0;
};
Drawn DrawnBox(const Texture2D& t) {
  Drawn d;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x)
      if (t.GetPixel(x, y).a > 0) {
        d.minX = std::min(d.minX, x), d.maxX = std::max(d.maxX, x);
        d.minY = std::min(d.minY, y), d.maxY = std::max(d.maxY, y);
        ++d.count;
      }
  return d;
}

class IconRendererHeadless : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Graphics::Reset();
    Templates::Clear();
    Templates::Register("Cube", [](GameObject& root) { AddBox(root, {0, 0, 0}, Vector3(1), {255, 0, 0}); });
  }
  void TearDown() override {
    IconRenderer::DestroyCamera();
    Templates::Clear();
    EngineTest::TearDown();
  }
};

TEST_F(IconRendererHeadless, GivesAColourTileOfTheAskedSizeWithoutAGraphicsDevice) {
  const Color orange(1.0f, 0.5f, 0.0f);
  for (auto [w, h] : {std::pair{256, 256}, std::pair{64, 32}, std::pair{1, 1}}) {
    auto t = IconRenderer::RenderTemplate(Templates::Get("Cube"), w, h, orange);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), w);
    EXPECT_EQ(t->height(), h);
    EXPECT_EQ(At(*t, w / 2, h / 2), Color32(255, 128, 0, 255)) << w << "x" << h;
    if (w > 8) EXPECT_EQ(At(*t, 0, 0).a, 0);  // a round tile: the corners stay clear
  }
  // Nothing was instantiated, so no scene or camera was made for it.
  EXPECT_EQ(IconRenderer::rendererScene(), nullptr);

  auto sprite = IconRenderer::GetSpriteFromTemplate(Templates::Get("Cube"), orange);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->texture->width(), 256);
  EXPECT_EQ(sprite->width, 256.0f);
  EXPECT_EQ(sprite->height, 256.0f);
  EXPECT_EQ(sprite->pivot, Vector2(0.5f, 0.5f));
}

TEST_F(IconRendererHeadless, UnknownTemplateAndSillySizesStillGiveAnImage) {
  LogCapture log;
  auto t = IconRenderer::RenderTemplate(Prefab("Nope"), 0, -5, Color(0, 0, 1));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 1);
  EXPECT_EQ(t->height(), 1);
  EXPECT_FALSE(log.Lines().empty());
}

// Real pictures through an off-screen GL window.
class IconRendererGl : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Graphics::Reset();
    Templates::Clear();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions o;
    o.width = 64;
    o.height = 64;
    o.hidden = true;
    o.vsync = false;
    window = SdlWindow::Create(o);
    if (!window) GTEST_SKIP() << "OpenGL unavailable";
  }
  void TearDown() override {
    IconRenderer::DestroyCamera();
    Templates::Clear();
    EngineTest::TearDown();
    window.reset();
    Graphics::Reset();
  }
  std::unique_ptr<SdlWindow> window;
};

TEST_F(IconRendererGl, DrawsTheTemplateCentredOnATransparentImageAndCleansUp) {
  Templates::Register("Cube", [](GameObject& root) { AddBox(root, {0, 0, 0}, Vector3(1), {255, 0, 0}); });
  auto t = IconRenderer::RenderTemplate(Templates::Get("Cube"), 128, 128, Color::white());
  ASSERT_EQ(t->width(), 128);
  EXPECT_EQ(At(*t, 64, 64), Color32(255, 0, 0, 255));
  // Framed by its half extents: the front face of the unit cube fills the image.
  const Drawn d = DrawnBox(*t);
  EXPECT_EQ(d.count, 128 * 128);

  // The instance is gone at the end of the frame; the camera stays for the next icon and
  // draws nothing in the frame loop.
  Scene* scene = IconRenderer::rendererScene();
  ASSERT_NE(scene, nullptr);
  RunFrames(1);
  ASSERT_EQ(scene->GetRootGameObjects().size(), 1u);
  EXPECT_EQ(Camera::main(), nullptr);
  IconRenderer::DestroyCamera();
  EXPECT_EQ(IconRenderer::rendererScene(), nullptr);
  EXPECT_EQ(IconRenderer::camera(), nullptr);
  // The next icon makes a new scene and camera.
  auto again = IconRenderer::RenderTemplate(Templates::Get("Cube"), 16, 16, Color::white());
  EXPECT_EQ(At(*again, 8, 8), Color32(255, 0, 0, 255));
  EXPECT_NE(IconRenderer::rendererScene(), nullptr);
}

TEST_F(IconRendererGl, FramesFarModelsWideModelsAndEmptyTemplates) {
  // Far from its origin: the box holds the origin too, so the model is drawn whole but
  // off-centre, toward its side.
  Templates::Register("Far", [](GameObject& root) { AddBox(root, {3, 0, 0}, Vector3(1), {0, 255, 0}); });
  // Wide: framed by its half width, so it spans the image across and is thin.
  Templates::Register("Wide", [](GameObject& root) { AddBox(root, {0, 0, 0}, {4, 1, 1}, {0, 0, 255}); });
  Templates::Register("Empty", [](GameObject& root) { GameObject::Create("nothing", &root.transform()); });

  auto far = IconRenderer::RenderTemplate(Templates::Get("Far"), 64, 64, Color::white());
  Drawn d = DrawnBox(*far);
  ASSERT_GT(d.count, 0);
  EXPECT_EQ(At(*far, 2, 32).a, 0);  // transparent where nothing was drawn
  EXPECT_GT(d.minX, 32);   // right of the centre, where the origin is
  EXPECT_LT(d.maxX, 64);   // and not cut off
  EXPECT_GT(d.minY, 16);
  EXPECT_LT(d.maxY, 48);

  auto wide = IconRenderer::RenderTemplate(Templates::Get("Wide"), 64, 64, Color::white());
  d = DrawnBox(*wide);
  EXPECT_LE(d.minX, 1);
  EXPECT_GE(d.maxX, 62);
  EXPECT_NEAR(d.maxY - d.minY, 16, 2);

  auto empty = IconRenderer::RenderTemplate(Templates::Get("Empty"), 32, 32, Color::white());
  EXPECT_EQ(DrawnBox(*empty).count, 0);

  // Written as PNG, readable back with the same pixels.
  const auto path = std::filesystem::temp_directory_path() / ("sv_icon_far-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(IconRenderer::WritePng(*far, path.string()));
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  auto back = Texture2D::LoadImage(bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetPixels32(), far->GetPixels32());
  std::filesystem::remove(path);
}

// A slab seen level is a thin line; its icon view turns it to show its top.
TEST_F(IconRendererGl, AnIconViewTurnsTheTemplateForItsIcon) {
  Templates::Register("Slab", [](GameObject& root) { AddBox(root, {0, 0, 0}, {2, 0.1f, 2}, {0, 0, 255}); });
  Templates::Register("ViewedSlab", [](GameObject& root) {
    AddBox(root, {0, 0, 0}, {2, 0.1f, 2}, {0, 0, 255});
    root.AddComponent<IconView>()->rotation = Quat::AngleAxis(-60.0f, Vec3::right());
  });
  const auto level = IconRenderer::RenderTemplate(Templates::Get("Slab"), 64, 64, Color::white());
  const auto turned = IconRenderer::RenderTemplate(Templates::Get("ViewedSlab"), 64, 64, Color::white());
  EXPECT_LT(DrawnBox(*level).maxY - DrawnBox(*level).minY, 6);
  EXPECT_GT(DrawnBox(*turned).maxY - DrawnBox(*turned).minY, 30);
}

}  // namespace
}  // namespace sv
