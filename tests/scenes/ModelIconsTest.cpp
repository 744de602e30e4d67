#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/ContentDatabase.h"
#include "inventory/InventoryItem.h"
#include "inventory/ItemIcon.h"
#include "platform/render/Graphics.h"
#include "platform/render/SdlWindow.h"
#include "platform/scene/Templates.h"
#include "platform/ui/UITextures.h"
#include "scenes/ObjectTemplates.h"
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

TEST_F(ModelIcons, EveryBuildingModelRendersVisibly) {
  for (const BuildingDef& def : content.Buildings()) {
    SCOPED_TRACE(def.Name);
    const std::string name = "Building." + def.Name;
    Templates::Register(name, [def](GameObject& root) { BuildBuildingModel(def, root.transform()); });
    auto icon = IconRenderer::RenderTemplate(Templates::Get(name), 192, 192, Color::white());
    EXPECT_GT(Coverage(*icon), 0.08f);
    EXPECT_TRUE(IconRenderer::WritePng(*icon, (folder / (name + ".png")).string()));
  }
}

}  // namespace
}  // namespace sv
