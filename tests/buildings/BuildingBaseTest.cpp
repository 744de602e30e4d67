/*
 * Checks what buildings have in common: swapping and restoring materials, testing for free room,
 * growing in, registering on initialization and writing a save record. The cases get their objects
 * from Make, which returns an active but uninitialized building, so a case calls
 * InitializeBuilding itself where registration matters. Physics cases move objects and ask
 * CheckCollision again, while animation cases advance time with RunFrames. Expected positions
 * follow from Make's box, which stands on the building's origin.
 */
#include <gtest/gtest.h>

#include "buildings/BuildSystem.h"
#include "buildings/BuildingFixture.h"

namespace sv::test {
namespace {

using BuildingBaseTest = BuildingsTest;

TEST_F(BuildingBaseTest, MaterialsComeBackPerRendererAndSlotAfterTwoSwaps) {
  auto* b = Make("Hut", {0, 0, 0});
  // A second renderer with one slot after the first with two... and a third slot on the
  // first, so the record's split between renderers matters.
  auto third = Material::Create(ShaderKind::Unlit);
  // The first renderer now holds own, own2 and third. With the single slot added below, the
  // originals are four materials that must split again as three and one.
  b->renderers[0]->sharedMaterials.push_back(third);
  GameObject* extra = GameObject::Create("Extra", &b->transform());
  auto* single = extra->AddComponent<MeshRenderer>();
  auto fourth = Material::Create(ShaderKind::Lit);
  single->SetSharedMaterial(fourth);
  b->renderers.emplace_back(single);

  auto blue = Material::Create(ShaderKind::Unlit), red = Material::Create(ShaderKind::Unlit);
  b->SetMaterial(blue);
  // The second swap happens while blue is showing. If the originals were recorded again here,
  // ResetMaterial would bring back blue instead of own, own2, third and fourth.
  b->SetMaterial(red);
  EXPECT_EQ(b->renderers[0]->sharedMaterials,
            (std::vector<std::shared_ptr<Material>>{red, red, red}));
  EXPECT_EQ(single->sharedMaterials, (std::vector<std::shared_ptr<Material>>{red}));
  b->ResetMaterial();
  EXPECT_EQ(b->renderers[0]->sharedMaterials,
            (std::vector<std::shared_ptr<Material>>{own, own2, third}));
  EXPECT_EQ(single->sharedMaterials, (std::vector<std::shared_ptr<Material>>{fourth}));
}

TEST_F(BuildingBaseTest, FreeRoomCountsSolidNeighboursOnly) {
  auto* first = Make("A", {0, 0, 0});
  first->InitializeBuilding();
  // Boxes are 2 wide, so the first spans x from -1 to 1 and this one from 0.5 to 2.5: they overlap
  // by 0.5.
  auto* second = Make("B", {1.5f, 0, 0});
  EXPECT_TRUE(second->CheckCollision()) << "the first building's box is in the way";
  second->transform().SetPosition({5, 0, 0});
  EXPECT_FALSE(second->CheckCollision()) << "its own box and the ground never count";

  // Both objects sit at (5, 1, 0), the centre of the second building's box, so only the trigger
  // flag and the planet layer keep them from counting.
  GameObject* trigger = GameObject::Create("Trigger");
  trigger->transform().SetPosition({5, 1, 0});
  trigger->AddComponent<BoxCollider>()->isTrigger = true;
  GameObject* surface = GameObject::Create("Rock");
  surface->layer = Layers::kPlanet;
  surface->transform().SetPosition({5, 1, 0});
  surface->AddComponent<BoxCollider>();
  EXPECT_FALSE(second->CheckCollision());
  GameObject* crate = GameObject::Create("Crate");
  // The crate spans x from 5.35 to 5.65, well inside the building's 4 to 6, and is neither a
  // trigger nor on the planet layer.
  crate->transform().SetPosition({5.5f, 1, 0});
  crate->AddComponent<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
  EXPECT_TRUE(second->CheckCollision());
}

TEST_F(BuildingBaseTest, FreeRoomBoxTurnsAndMovesWithTheBuilding) {
  // A long, thin building (6 along its own x) on a sphere's equator: its up is world +x.
  auto* wall = Make("Wall", {0, 0, 0}, {6, 1, 1});
  wall->transform().SetPositionAndRotation({50, 0, 0}, Quat::FromToRotation({0, 1, 0}, {1, 0, 0}));
  GameObject* post = GameObject::Create("Post");
  post->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
  // Along the wall's length (world -y here) the post is inside; above the old, unturned box
  // position it is not.
  post->transform().SetPosition(wall->transform().TransformPoint({2.5f, 0.5f, 0}));
  EXPECT_TRUE(wall->CheckCollision());
  post->transform().SetPosition({2.5f, 0.5f, 0});
  EXPECT_FALSE(wall->CheckCollision()) << "the box must not stay at the world origin";
  // Across the wall the box reaches only 0.5 from its middle, so a post 2.5 out along local z is
  // clear of it.
  post->transform().SetPosition(wall->transform().TransformPoint({0, 0.5f, 2.5f}));
  EXPECT_FALSE(wall->CheckCollision()) << "the box must not stay along the world axes";
}

TEST_F(BuildingBaseTest, GrowInScalesTheModelNotTheColliders) {
  auto* b = Make("Hut", {0, 0, 0});
  b->model->transform().SetLocalScale({2, 2, 2});
  b->PlayBuildAnimation();
  EXPECT_EQ(b->model->transform().localScale(), Vector3(0));
  // The model grows towards its own scale of 2, not towards 1, so the value expected halfway is 1.
  RunFrames(15, 1.0 / 60.0);  // a quarter of a second
  EXPECT_NEAR(b->model->transform().localScale().x, 1.0f, 0.05f);
  EXPECT_EQ(b->transform().localScale(), Vector3(1)) << "colliders keep their size";
  RunFrames(30, 1.0 / 60.0);
  EXPECT_EQ(b->model->transform().localScale(), Vector3(2));
}

TEST_F(BuildingBaseTest, InitializeTiesToNearestPlanetRegistersAndRunsActionsOnce) {
  GameObject* far = GameObject::Create("Far");
  // From the origin this planet is 900 away and the fixture's is 100 away, so the nearer one must
  // win.
  far->transform().SetPosition({0, 900, 0});
  manager->planets.push_back(far->AddComponent<Planet>());
  auto* b = Make("Hut", {0, 0, 0});
  int actions = 0;
  b->OnInitialized.AddListener([&] { ++actions; });
  b->InitializeBuilding();
  EXPECT_EQ(b->currentPlanet.get(), planet);
  EXPECT_EQ(actions, 1);
  ASSERT_EQ(SaveSystem::buildings.size(), 1u);
  EXPECT_EQ(SaveSystem::buildings[0], b);
  // The list is read before another frame runs, so the removal has to happen inside Demolish
  // itself.
  b->Demolish();
  EXPECT_TRUE(SaveSystem::buildings.empty()) << "gone from the save list at once";
  RunFrames(1);
}

TEST_F(BuildingBaseTest, SaveRecordKeepsHundredths) {
  auto* b = Make("Hut", {1.234f, -0.5f, 12.0f});
  b->transform().SetRotation(Quat::Euler(0, 90.004f, 0));
  const BuildingSaveData record = b->GetSaveData();
  EXPECT_EQ(record.id, "Hut");
  EXPECT_EQ(record.GetPosition(), Vector3(1.23f, -0.5f, 12.0f));
  // The tolerance of 0.001 is finer than the 0.004 degrees that rounding has to remove, so an
  // unrounded angle would fail.
  EXPECT_NEAR(Quat::EulerAngles(record.GetRotation()).y, 90.0f, 1e-3f);
  EXPECT_EQ(record.Extras, "");
}

}  // namespace
}  // namespace sv::test
