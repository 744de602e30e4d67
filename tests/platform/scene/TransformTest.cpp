/*
 * Checks how world and local poses follow from each other when objects are parented, moved, turned
 * and reordered. Each test builds a small hierarchy, changes it through one transform and reads
 * the result back through another or in the other space. Comparisons of poses allow a small
 * tolerance because the values pass through float rotations.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

using TransformTest = EngineTest;

TEST_F(TransformTest, ParentingKeepsTheWorldPose) {
  GameObject* parent = GameObject::Create("p");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetRotation(Quat::Euler(0, 90, 0));
  // Offset, rotation and scale all differ from the identity, so leaving any of them out of the
  // conversion would change the child's result.
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("c");
  child->transform().SetPosition({10, 0, 4});
  child->transform().SetRotation(Quat::Euler(0, 45, 0));
  // By default the world pose is kept and the local one is worked out anew: a world scale of 1
  // under a parent scale of 2 means a local scale of 0.5.
  child->transform().SetParent(&parent->transform());
  EXPECT_TRUE(Vec3::Approximately(child->transform().position(), {10, 0, 4}, 1e-4f));
  EXPECT_NEAR(child->transform().eulerAngles().y, 45.0f, 1e-3f);
  EXPECT_TRUE(Vec3::Approximately(child->transform().lossyScale(), {1, 1, 1}, 1e-5f));
  // Local: 4 units along world z is -2 along the parent's x (rotated 90 about y, scale 2).
  EXPECT_TRUE(Vec3::Approximately(child->transform().localPosition(), {-2, 0, 0}, 1e-4f));
  // Moving the parent carries the child.
  parent->transform().SetPosition({0, 5, 0});
  // The child stood 4 units along world z from the parent, and (0, 5, 0) + (0, 0, 4) = (0, 5, 4).
  EXPECT_TRUE(Vec3::Approximately(child->transform().position(), {0, 5, 4}, 1e-4f));
  // Without keeping the pose, the local values stay.
  child->transform().SetParent(nullptr, false);
  // Without a parent the local position (-2, 0, 0) is read as the world position.
  EXPECT_TRUE(Vec3::Approximately(child->transform().position(), {-2, 0, 0}, 1e-4f));
}

TEST_F(TransformTest, PointAndDirectionRoundTripsAndNoCycles) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", &a->transform());
  a->transform().SetPositionAndRotation({1, 2, 3}, Quat::Euler(30, 60, 90));
  b->transform().SetLocalPosition({0, 1, 0});
  Vector3 p{4, -5, 6};
  // The point passes through b's offset and a's three-axis rotation on the way out, and through
  // their inverses on the way back.
  EXPECT_TRUE(Vec3::Approximately(b->transform().InverseTransformPoint(b->transform().TransformPoint(p)), p, 1e-4f));
  EXPECT_TRUE(Vec3::Approximately(a->transform().forward(),
                                  a->transform().TransformDirection({0, 0, 1}), 1e-6f));
  a->transform().SetParent(&b->transform());  // would be a cycle: refused
  // b is already a's child. The refusal must leave a at the root.
  EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(TransformTest, LookAtAndRotateAround) {
  GameObject* a = GameObject::Create("a");
  a->transform().LookAt({5, 0, 0});
  EXPECT_TRUE(Vec3::Approximately(a->transform().forward(), {1, 0, 0}, 1e-5f));
  a->transform().SetPosition({1, 0, 0});
  // A quarter turn about y takes (1, 0, 0) to (0, 0, -1). The object turns as well: it faced 90
  // degrees after LookAt, and 90 + 90 = 180.
  a->transform().RotateAround({0, 0, 0}, {0, 1, 0}, 90);
  EXPECT_TRUE(Vec3::Approximately(a->transform().position(), {0, 0, -1}, 1e-5f));
  EXPECT_NEAR(a->transform().eulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(TransformTest, SiblingOrder) {
  GameObject* p = GameObject::Create("p");
  GameObject* a = GameObject::Create("a", &p->transform());
  GameObject* b = GameObject::Create("b", &p->transform());
  // b was created second, so bringing it to the front pushes a from index 0 to 1.
  b->transform().SetAsFirstSibling();
  EXPECT_EQ(p->transform().GetChild(0), &b->transform());
  EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace sv
