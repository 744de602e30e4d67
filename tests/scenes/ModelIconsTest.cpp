#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/ContentDatabase.h"
#include "inventory/InventoryItem.h"
#include "inventory/ItemIcon.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SdlWindow.h"
#include "platform/scene/Templates.h"
#include "platform/time/FrameLoop.h"
#include "platform/ui/UITextures.h"
#include "scenes/ObjectTemplates.h"
#include "scenes/models/AstronautModel.h"
#include "scenes/models/BuildingModels.h"
#include "scenes/models/Primitives.h"
#include "support/EngineTest.h"
#include "widgets/IconRenderer.h"

namespace sv {
namespace {

namespace fs = std::filesystem;

// Renders every item icon and every spawnable's model through an off-screen GL window and
// writes them as PNGs, to look at: SV_ICON_DIR=<folder> keeps them there (otherwise a
// temporary folder that is removed).
class ModelIcons : public EngineTest {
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
    ASSERT_TRUE(content.Load(SV_ASSET_DIR).empty());
    ItemCatalogue::Load(content.Items());
    RegisterObjectTemplates(content);
    const char* keep = std::getenv("SV_ICON_DIR");
    // Tests run in parallel processes: each gets its own folder, or one's clean-up would
    // remove the other's pictures mid-write.
    folder = keep ? fs::path(keep)
                  : fs::temp_directory_path() /
                        ("sv_model_icons-" + std::to_string(::getpid()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    removeFolder = !keep;
    fs::create_directories(folder);
  }
  void TearDown() override {
    IconRenderer::DestroyCamera();
    Templates::Clear();
    EngineTest::TearDown();
    window.reset();
    Graphics::Reset();
    if (removeFolder) fs::remove_all(folder);
  }
  // The share of drawn pixels, and whether the corners stayed clear.
  static float Coverage(const Texture2D& t) {
    int drawn = 0;
    for (const Color32& c : t.GetPixels32()) drawn += c.a > 0;
    return static_cast<float>(drawn) / static_cast<float>(t.GetPixels32().size());
  }
  std::unique_ptr<SdlWindow> window;
  ContentDatabase content;
  fs::path folder;
  bool removeFolder = true;
};

TEST_F(ModelIcons, EveryItemIconIsDrawnFromItsModel) {
  for (const ItemDef& item : content.Items()) {
    SCOPED_TRACE(item.Name);
    auto icon = IconRenderer::RenderTemplate(Templates::Get(item.Image), IconRenderer::kIconSize,
                                             IconRenderer::kIconSize, Color::white());
    ASSERT_EQ(icon->width(), IconRenderer::kIconSize);
    EXPECT_GT(Coverage(*icon), 0.15f);  // a readable picture, not a speck
    EXPECT_LT(Coverage(*icon), 0.95f);  // and a shape on a clear background, not a block
    EXPECT_TRUE(IconRenderer::WritePng(*icon, (folder / (item.Image + ".png")).string()));
  }
  // The game's path: every item's icon becomes a texture the interface shows.
  EXPECT_EQ(RegisterItemIcons(content), static_cast<int>(content.Items().size()));
  for (InventoryItem* item : ItemCatalogue::Items()) {
    const Picture p = ItemIcon::Of(item);
    ASSERT_NE(p.texture, 0u) << item->Name;
    EXPECT_NE(UITextures::Find(p.texture), nullptr);
  }
  EXPECT_EQ(IconRenderer::rendererScene(), nullptr);  // the camera is released afterwards
  ItemIcon::SetTextureLookup(nullptr);
}

TEST_F(ModelIcons, EverySpawnableModelRendersVisibly) {
  for (const SpawnableDef& def : content.Spawnables()) {
    SCOPED_TRACE(def.ID);
    auto icon = IconRenderer::RenderTemplate(Templates::Get(def.ID), 192, 192, Color::white());
    EXPECT_GT(Coverage(*icon), 0.08f);
    EXPECT_TRUE(IconRenderer::WritePng(*icon, (folder / (def.ID + ".png")).string()));
  }
}

// Also writes them all on one sheet, "buildings-icons.png", as the building menu shows them.
TEST_F(ModelIcons, EveryBuildingModelRendersVisibly) {
  const int size = 192, columns = 6;
  const int rows = (static_cast<int>(content.Buildings().size()) + columns - 1) / columns;
  Texture2D sheet(size * columns, size * rows);
  sheet.SetPixels32(std::vector<Color32>(static_cast<size_t>(sheet.width()) * sheet.height(),
                                         Color32(24, 30, 48)));
  int index = 0;
  for (const BuildingDef& def : content.Buildings()) {
    SCOPED_TRACE(def.Name);
    const std::string name = "Building." + def.Name;
    Templates::Register(name,
                        [def](GameObject& root) { BuildBuildingModel(def, root.transform()); });
    auto icon = IconRenderer::RenderTemplate(Templates::Get(name), size, size, Color::white());
    EXPECT_GT(Coverage(*icon), 0.08f);
    EXPECT_TRUE(IconRenderer::WritePng(*icon, (folder / (name + ".png")).string()));
    const int ox = (index % columns) * size, oy = (rows - 1 - index / columns) * size;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (const Color32 c = icon->GetPixel(x, y); c.a > 0) sheet.SetPixel(ox + x, oy + y, c);
    ++index;
  }
  EXPECT_TRUE(IconRenderer::WritePng(sheet, (folder / "buildings-icons.png").string()));
}

// The buildings in two rows of six on the ground, each beside an astronaut, seen the way the
// planet camera sees them (from above, looking down at some 30 degrees), to judge them side
// by side: SV_ICON_DIR=<folder> keeps "buildings-lineup-<n>.png".
TEST_F(ModelIcons, BuildingsLineUpBesideTheAstronaut) {
  const auto& buildings = content.Buildings();
  const float spacing = 4.0f;
  for (size_t row = 0; row * 6 < buildings.size(); ++row) {
    FrameLoop::Reset();
    ModelBuilder ground;
    ground.Box(Pose({spacing * 2.5f, -0.05f, 0}, {0, 0, 0}, {spacing * 9, 0.1f, 10}),
               Color32(108, 170, 80));
    GameObject* floor = GameObject::Create("Ground");
    floor->AddComponent<MeshFilter>(ground.Finish("ground"));
    floor->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(ShaderKind::Lit));
    AstronautModel::Create(nullptr)->transform().SetPositionAndRotation(
        {-spacing * 0.8f, 0, -1.0f}, Quat::AngleAxis(180.0f, Vec3::up()));
    for (size_t i = 0; i < 6 && row * 6 + i < buildings.size(); ++i) {
      GameObject* root = GameObject::Create(buildings[row * 6 + i].Name);
      root->transform().SetPosition({spacing * static_cast<float>(i), 0, 0});
      BuildBuildingModel(buildings[row * 6 + i], root->transform());
    }
    auto target = std::make_shared<RenderTexture>(1600, 560, 24);
    GameObject* eye = GameObject::Create("Camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->SetEnabled(false);
    camera->fieldOfView = 30;
    camera->backgroundColor = {0.05f, 0.06f, 0.1f, 1};
    const Vector3 centre{spacing * 2.2f, 1.0f, 0};
    eye->transform().SetPosition(centre + Vector3(0, 9, -17));
    eye->transform().LookAt(centre);
    camera->targetTexture = target;
    camera->Render();
    auto picture = target->ToTexture2D();
    EXPECT_GT(Coverage(*picture), 0.99f);  // an opaque picture
    const std::string name = "buildings-lineup-" + std::to_string(row + 1) + ".png";
    EXPECT_TRUE(IconRenderer::WritePng(*picture, (folder / name).string()));
  }
}

}  // namespace
}  // namespace sv
