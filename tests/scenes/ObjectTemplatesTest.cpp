/*
 * Checks the object templates built from the content data against that same data. The suite loads
 * the content once; before each test the fixture clears the template registry, fills the item
 * catalogue and registers the templates again, so no test sees another's registry. The tests then
 * look templates up by spawnable ID or item image name and inspect the template object itself. One
 * test goes further: it instantiates an ore and follows it from whole to broken, using downward
 * rays as taps.
 */
#include <gtest/gtest.h>

#include "content/ContentDatabase.h"
#include "inventory/InventoryItem.h"
#include "inventory/OreResource.h"
#include "planet/Spawnable.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Templates.h"
#include "scenes/ObjectTemplates.h"
#include "scenes/models/ItemModels.h"
#include "scenes/models/SpawnableModels.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

class ObjectTemplates : public EngineTest {
 protected:
  static void SetUpTestSuite() {
    content = new ContentDatabase();
    // Load returns a collection of problems, so an empty result means success. The database is
    // already stored in the static pointer by then, so TearDownTestSuite still deletes it if this
    // assertion fails.
    ASSERT_TRUE(content->Load(SV_ASSET_DIR).empty());
  }
  static void TearDownTestSuite() {
    delete content;
    content = nullptr;
  }
  void SetUp() override {
    EngineTest::SetUp();
    Templates::Clear();
    ItemCatalogue::Load(content->Items());
    RegisterObjectTemplates(*content);
  }
  void TearDown() override {
    Templates::Clear();
    EngineTest::TearDown();
  }
  static const Mesh* ModelMesh(const GameObject& root) {
    // Takes the first renderer on the root or below it, and gives null if there is none. Callers
    // assert on the result before they use the mesh.
    auto* r = root.GetComponentInChildren<MeshRenderer>(true);
    return r ? r->mesh() : nullptr;
  }
  static inline ContentDatabase* content = nullptr;
};

TEST_F(ObjectTemplates, EverySpawnableHasATemplateWithItsIdOffsetModelAndCollider) {
  // Without this, an empty list would skip the loop and the test would pass with nothing checked.
  ASSERT_FALSE(content->Spawnables().empty());
  for (const SpawnableDef& def : content->Spawnables()) {
    SCOPED_TRACE(def.ID);
    ASSERT_TRUE(Templates::Has(def.ID));
    GameObject* t = Templates::Get(def.ID).Template();
    ASSERT_NE(t, nullptr);
    auto* spawnable = t->GetComponent<Spawnable>();
    ASSERT_NE(spawnable, nullptr);
    EXPECT_EQ(spawnable->ID, def.ID);
    EXPECT_EQ(spawnable->SpawnOffset, def.SpawnOffset);
    EXPECT_TRUE(SpawnableModels::Has(def.Model)) << def.Model;

    const Mesh* mesh = ModelMesh(*t);
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->triangleCount(), 0u);
    EXPECT_LE(mesh->triangleCount(), static_cast<size_t>(SpawnableModels::kMaxTriangles));
    EXPECT_EQ(mesh->colors().size(), mesh->vertices().size());

    // The worm is its moving parts, each with its bite volume; the root stays behind.
    auto* collider = def.Kind == SpawnableKind::Worm ? t->GetComponentInChildren<Collider>(true)
                                                      : t->GetComponent<Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->isTrigger, def.Kind == SpawnableKind::Worm);
    EXPECT_NE(t->layer, Layers::kPlanet);
    // The order of the cases matters: ores and loot boxes belong to the resources layer whatever
    // file they came from. Only the other kinds are split by FromEnemiesFile into enemies and
    // props.
    const int expected = def.Kind == SpawnableKind::Ore || def.Kind == SpawnableKind::LootBox
                             ? ObjectLayers::kResources
                         : def.FromEnemiesFile() ? ObjectLayers::kEnemies
                                                 : ObjectLayers::kProps;
    EXPECT_EQ(t->layer, expected);

    // The worm is a deposit too (it yields its item when mined); its parts are checked in
    // the enemies' tests.
    auto* ore = t->GetComponent<OreResource>();
    EXPECT_EQ(ore != nullptr, def.Kind == SpawnableKind::Ore || def.Kind == SpawnableKind::Worm);
    // A worm has an OreResource as well, but the checks below are for a plain ore with its
    // collider on the root.
    if (ore && def.Kind == SpawnableKind::Ore) {
      EXPECT_EQ(ore->maxHealth, def.maxHealth);
      ASSERT_NE(ore->itemToCollect.Data, nullptr);
      // The definition holds the item's name, while the template holds a pointer to the item
      // itself, so the names are compared to show that the right item was found.
      EXPECT_EQ(ore->itemToCollect.Data->Name, def.itemToCollect->Data);
      EXPECT_EQ(ore->itemToCollect.Count, def.itemToCollect->Count);
      // Despite the field's name, this is the solid root collider found above, whose isTrigger was
      // just expected to be false for an ore.
      EXPECT_EQ(ore->trigger.get(), collider);
      ASSERT_NE(ore->model.get(), nullptr);
      EXPECT_EQ(ore->model->GetComponent<MeshRenderer>()->mesh(), mesh);
      ASSERT_TRUE(ore->breakParticle && ore->collectParticle);
      // Both effects must wait to be started, or a fresh ore would show its break and collect
      // particles as soon as it appeared.
      EXPECT_FALSE(ore->breakParticle->main.playOnAwake);
      EXPECT_FALSE(ore->collectParticle->main.playOnAwake);
    }
  }
}

TEST_F(ObjectTemplates, AnInstantiatedOreIsWholeTappableAndHidesItsModelWhenBroken) {
  GameObject* ore = Instantiate(Templates::Get("ore_copper"), {0, 10, 0}, Quat::identity());
  ASSERT_NE(ore, nullptr);
  auto* resource = ore->GetComponent<OreResource>();
  ASSERT_NE(resource, nullptr);
  EXPECT_TRUE(resource->IsEnabled());
  EXPECT_EQ(resource->health, content->FindSpawnable("ore_copper")->maxHealth);
  EXPECT_EQ(resource->spawnable.get(), ore->GetComponent<Spawnable>());
  // A tap ray from above finds it on its layer.
  RaycastHit hit;
  // The ray starts at height 20 and reaches 30 units down, to -10, so it passes through the ore
  // placed at height 10. The mask limits it to the resources layer.
  ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit, 30, Layers::Mask(ObjectLayers::kResources)));
  EXPECT_EQ(&hit.collider->gameObject(), ore);
  EXPECT_FALSE(resource->breakParticle->isPlaying());
  resource->ResourceBreak();
  EXPECT_TRUE(resource->breakParticle->isPlaying());
  EXPECT_FALSE(resource->model->activeSelf());
  // The same ray now finds nothing. No frame runs in between, so the break must take the collider
  // out of the way at once, not on a later update.
  EXPECT_FALSE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit, 30, Layers::Mask(ObjectLayers::kResources)));
}

TEST_F(ObjectTemplates, EveryItemHasASmallIconModelUnderItsImageName) {
  for (const ItemDef& item : content->Items()) {
    SCOPED_TRACE(item.Name);
    // The key is the image name, not the item's name used in the trace above.
    ASSERT_TRUE(Templates::Has(item.Image));
    const Mesh* mesh = ModelMesh(*Templates::Get(item.Image).Template());
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->triangleCount(), 0u);
    EXPECT_LE(mesh->triangleCount(), static_cast<size_t>(SpawnableModels::kMaxTriangles));
    // Crafted items have shapes of their own; mined ones are chunks of their deposit.
    bool mined = false;
    // An item counts as mined when at least one ore yields it. itemToCollect is tested before it
    // is read because a definition may lack one.
    for (const SpawnableDef& s : content->Spawnables())
      mined |= s.Kind == SpawnableKind::Ore && s.itemToCollect && s.itemToCollect->Data == item.Name;
    EXPECT_TRUE(mined || ItemModels::Has(item.Image)) << item.Image << " would be drawn as a gem";
  }
}

}  // namespace
}  // namespace sv
