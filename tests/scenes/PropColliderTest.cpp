#include <gtest/gtest.h>

#include "content/ContentDatabase.h"
#include "inventory/InventoryItem.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "scenes/ObjectTemplates.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

// Taps stop at props, so a prop must take only the taps that land on what is drawn: an ore
// beside a tree, seen past the empty corner of the tree's bounds, is the ore's tap.
class PropColliderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(content.Load(SV_ASSET_DIR).empty());
    Templates::Clear();
    ItemCatalogue::Load(content.Items());
    RegisterObjectTemplates(content);
  }
  void TearDown() override {
    Templates::Clear();
    EngineTest::TearDown();
  }
  ContentDatabase content;
};

TEST_F(PropColliderTest, ATreeTakesTapsOnItsCanopyNotInTheCornersOfItsBounds) {
  GameObject* tree = Instantiate(Templates::Get("deco_tree"), Vector3(0), Quat::identity());
  ASSERT_NE(tree, nullptr);
  RunFrames(1);
  const Bounds b = tree->GetComponentInChildren<MeshRenderer>()->mesh()->bounds();
  const int mask = Layers::Mask(ObjectLayers::kProps);
  RaycastHit hit;
  // Straight down through the middle: the canopy.
  EXPECT_TRUE(
      Physics::Raycast(b.center + Vector3(0, b.extents.y + 5, 0), {0, -1, 0}, hit, 20, mask));
  // Straight down near a corner of the bounds, outside every cone of the canopy.
  const Vector3 corner =
      b.center + Vector3(b.extents.x * 0.9f, b.extents.y + 5, b.extents.z * 0.9f);
  EXPECT_FALSE(Physics::Raycast(corner, {0, -1, 0}, hit, 20, mask));
}

}  // namespace
}  // namespace sv
