/*
 * Builds small scenes of colliders and compares ray casts, overlap queries and trigger events with
 * answers that can be worked out by hand. Queries are made straight after a collider is moved,
 * resized or switched off, with no frame in between, so they must read the current state. Trigger
 * entries are expected after RunFrames has run, while the exits caused by deactivating or
 * disabling are expected before the next frame. The trigger tests record what both sides hear in
 * one shared list and compare its exact order.
 */
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/nav/TestIcosphere.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

// Gives a new mesh on each call, so a test that wants two colliders on one mesh has to call this
// once and hand out the pointer. More scale on the transform, not another mesh, makes the bigger
// spheres.
std::shared_ptr<CollisionMesh> UnitSphereMesh(int level = 3) {
  test::FlatMesh m = test::Icosphere(level);
  return std::make_shared<CollisionMesh>(m.vertices, m.triangles);
}

// The object starts inactive and is activated last, so layer, position and trigger flag are
// already set when the collider comes alive. Sizes and radii are set by the caller afterwards, on
// a live collider.
template <class C>
C* Make(const std::string& name, Vector3 pos, int layer = 0, bool trigger = false) {
  GameObject* go = GameObject::Create(name, nullptr, false);
  go->layer = layer;
  go->transform().SetPosition(pos);
  C* c = go->AddComponent<C>();
  c->isTrigger = trigger;
  go->SetActive(true);
  return c;
}

// Order does not matter, but duplicates do: the sizes must match first, so {ground, ground} fails
// against {ground}. This holds as long as the expected list itself has no repeats.
bool HasOnly(const std::vector<Collider*>& found, std::vector<Collider*> expected) {
  if (found.size() != expected.size()) return false;
  for (Collider* c : expected)
    if (std::find(found.begin(), found.end(), c) == found.end()) return false;
  return true;
}

class PhysicsTest : public EngineTest {};

TEST_F(PhysicsTest, RaysHitTheNearestColliderWithinLengthAndMask) {
  auto* planet = Make<MeshCollider>("planet", {0, 0, 0}, Layers::kPlanet);
  planet->sharedMesh = UnitSphereMesh();
  planet->transform().SetLocalScale({10, 10, 10});
  auto* box = Make<BoxCollider>("box", {0, 15, 0}, 1);
  box->size = {2, 2, 2};
  // Seen from y 30, the ball's top is at 21, the box's at 16 and the planet's at 10, which gives
  // the distances 9, 14 and 20 below. From the side, the box's face at x -1 is 29 away from x -30.
  auto* ball = Make<SphereCollider>("ball", {0, 20, 0}, 2);
  ball->radius = 1;

  struct Case {
    const char* what;
    Vector3 origin, direction;
    float maxDistance;
    int mask;
    Collider* expect;
    float distance;
  };
  const int all = Layers::kAll;
  const Case cases[] = {
      {"nearest first", {0, 30, 0}, {0, -1, 0}, Physics::kInfinity, all, ball, 9},
      {"direction need not be unit", {0, 30, 0}, {0, -7, 0}, Physics::kInfinity, all, ball, 9},
      {"masked ball", {0, 30, 0}, {0, -1, 0}, Physics::kInfinity, ~Layers::Mask(2), box, 14},
      {"planet only", {0, 30, 0}, {0, -1, 0}, 100, Layers::Mask(Layers::kPlanet), planet, 20},
      {"too short", {0, 30, 0}, {0, -1, 0}, 8.9f, all, nullptr, 0},
      {"just long enough", {0, 30, 0}, {0, -1, 0}, 9.1f, all, ball, 9},
      {"missing everything", {5, 30, 0}, {0, 1, 0}, Physics::kInfinity, all, nullptr, 0},
      {"from the side", {-30, 15, 0}, {1, 0, 0}, Physics::kInfinity, all, box, 29},
      {"nothing on the mask", {0, 30, 0}, {0, -1, 0}, Physics::kInfinity, 1 << 9, nullptr, 0},
      {"zero direction", {0, 30, 0}, {0, 0, 0}, Physics::kInfinity, all, nullptr, 0},
      // Starting inside a solid volume does not hit it, but what lies beyond.
      {"from inside the box", {0, 15, 0}, {0, 1, 0}, Physics::kInfinity, all, ball, 4},
      {"from inside the ball", {0, 20, 0}, {0, -1, 0}, Physics::kInfinity, all, box, 4},
      {"from inside the planet", {0, 0, 0}, {0, 1, 0}, Physics::kInfinity, all, planet, 10},
  };
  for (const Case& c : cases) {
    // A fresh hit for each case, so nothing left over from an earlier ray can satisfy the checks.
    RaycastHit hit;
    const bool got = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask);
    ASSERT_EQ(got, c.expect != nullptr) << c.what;
    // Misses stop here, which also keeps the zero direction away from the normalize calls below,
    // where it would give NaN.
    if (!got) continue;
    EXPECT_EQ(hit.collider, c.expect) << c.what;
    // The planet is a faceted sphere: its surface lies a little inside radius 10.
    EXPECT_NEAR(hit.distance, c.distance, c.expect == planet ? 0.1f : 1e-3f) << c.what;
    // Distance counts world units along the unit direction, not multiples of the vector passed in:
    // {0, -7, 0} still gives 9.
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * hit.distance)), 0, 1e-3f);
    // The normal must face back along the ray, even for the ray that starts at the planet's centre
    // and meets the surface from within. The 0.95 leaves room for the tilt of the flat facets.
    EXPECT_GT(glm::dot(hit.normal, -glm::normalize(c.direction)), 0.95f) << c.what;
  }
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 30, 0}, {0, -1, 0}, hit, 100, Layers::Mask(Layers::kPlanet)));
  ASSERT_GE(hit.triangleIndex, 0);
  ASSERT_LT(hit.triangleIndex, planet->sharedMesh->TriangleCount());
  EXPECT_EQ(hit.transform(), &planet->transform());
}

TEST_F(PhysicsTest, CollidersFollowTheirTransformsScaleAndRotation) {
  auto* box = Make<BoxCollider>("box", {0, 0, 0});
  box->size = {2, 1, 1};
  // Height 1 around a centre at y 1 spans 0.5 to 1.5, so the ray from above stops at 1.5.
  box->center = {0, 1, 0};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
  EXPECT_TRUE(Vec3::Approximately(box->boundsMin(), {-1, 0.5f, -0.5f}, 1e-4f));
  EXPECT_TRUE(Vec3::Approximately(box->boundsMax(), {1, 1.5f, 0.5f}, 1e-4f));

  // Moved, scaled and turned since the last query: the next query sees it at once.
  box->transform().SetPosition({5, 0, 0});
  box->transform().SetLocalScale({1, 2, 1});
  // The box now spans x 4 to 6, so its old place must be empty.
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 3.0f, 1e-3f);  // centre scaled to 2, half height 1
  // Turned 90 degrees about z: the centre offset now points along -x, so the box spans
  // x 2 to 4 and y -1 to 1.
  box->transform().SetRotation(Quat::Euler(0, 0, 90));
  EXPECT_FALSE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit));
  ASSERT_TRUE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
  // These two rays pass 0.1 either side of the edge at x 2, which pins the turned box's extent and
  // not just its top.
  EXPECT_TRUE(Physics::Raycast({2.1f, 10, 0}, {0, -1, 0}, hit));
  EXPECT_FALSE(Physics::Raycast({1.9f, 10, 0}, {0, -1, 0}, hit));

  // One mesh shared by two colliders of different scale.
  auto mesh = UnitSphereMesh(2);
  auto* small = Make<MeshCollider>("small", {100, 0, 0});
  auto* big = Make<MeshCollider>("big", {200, 0, 0});
  small->sharedMesh = mesh;
  big->sharedMesh = mesh;
  // The scale belongs to the collider's transform and must not leak into the shared mesh, or the
  // small sphere would grow too. Both tolerances are a tenth of the radius.
  big->transform().SetLocalScale({5, 5, 5});
  ASSERT_TRUE(Physics::Raycast({100, 50, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 1, 0.1f);
  ASSERT_TRUE(Physics::Raycast({200, 50, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 5, 0.5f);

  auto* capsule = Make<CapsuleCollider>("capsule", {0, 0, 50});
  capsule->radius = 0.5f;
  capsule->height = 3;
  // Direction 2 lays the capsule along z. Height 3 includes the round caps, so the near end is at
  // 50 - 1.5 = 48.5, which is 8.5 from z 40; lying across the ray it would be met at 49.5.
  capsule->direction = 2;
  ASSERT_TRUE(Physics::Raycast({0, 0, 40}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
}

TEST_F(PhysicsTest, OverlapsFindSolidsAndTriggersOnTheMask) {
  auto* solid = Make<SphereCollider>("solid", {1, 0, 0}, 0);
  auto* trigger = Make<SphereCollider>("trigger", {-1, 0, 0}, 0, true);
  auto* ground = Make<BoxCollider>("ground", {0, -1.2f, 0}, Layers::kPlanet);
  ground->size = {10, 1, 10};
  auto* far = Make<SphereCollider>("far", {10, 0, 0});

  // The ground's top is at -1.2 + 0.5 = -0.7: inside radius 1, outside the 0.45 used below.
  // Triggers are included unless the last argument is false.
  EXPECT_TRUE(HasOnly(Physics::OverlapSphere({0, 0, 0}, 1), {solid, trigger, ground}));
  EXPECT_TRUE(HasOnly(Physics::OverlapSphere({0, 0, 0}, 1, Layers::kAll, false), {solid, ground}));
  EXPECT_TRUE(HasOnly(Physics::OverlapSphere({0, 0, 0}, 1, ~Layers::Mask(Layers::kPlanet), false), {solid}));
  EXPECT_TRUE(HasOnly(Physics::OverlapSphere({0, 0, 0}, 0.45f), {}));
  // A NaN centre or extent must yield an empty result, not a match with everything.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(HasOnly(Physics::OverlapSphere({nan, 0, 0}, 1), {}));
  EXPECT_TRUE(HasOnly(Physics::OverlapBox({0, 0, 0}, {nan, 1, 1}), {}));
  // Each collider once, however many contact points it has.
  EXPECT_TRUE(HasOnly(Physics::OverlapSphere({0, -1, 0}, 3, Layers::Mask(Layers::kPlanet)), {ground}));

  // A thin box between the balls touches neither; turned 90 degrees about y it reaches both.
  const Vector3 thin(0.1f, 0.1f, 2);
  EXPECT_TRUE(HasOnly(Physics::OverlapBox({0, 0, 0}, thin, Quat::identity(), ~Layers::Mask(Layers::kPlanet)), {}));
  EXPECT_TRUE(HasOnly(Physics::OverlapBox({0, 0, 0}, thin, Quat::Euler(0, 90, 0), ~Layers::Mask(Layers::kPlanet)),
                      {solid, trigger}));
  EXPECT_TRUE(HasOnly(Physics::OverlapBox({0, 0, 0}, thin, Quat::Euler(0, 90, 0), ~Layers::Mask(Layers::kPlanet), false),
                      {solid}));

  // Switched off, deactivated or destroyed: out of every query at once.
  solid->SetEnabled(false);
  // Mask 1 is layer 0 alone, which keeps the ground out of these checks.
  EXPECT_TRUE(HasOnly(Physics::OverlapSphere({0, 0, 0}, 1, 1), {trigger}));
  solid->SetEnabled(true);
  trigger->gameObject().SetActive(false);
  EXPECT_TRUE(HasOnly(Physics::OverlapSphere({0, 0, 0}, 1, 1), {solid}));
  Destroy(&solid->gameObject());
  EXPECT_TRUE(HasOnly(Physics::OverlapSphere({0, 0, 0}, 1, 1), {}));
  RaycastHit hit;
  // The ray ends at y -0.5, past the centre of the destroyed ball, so it would have hit. No frame
  // has run since Destroy.
  EXPECT_FALSE(Physics::Raycast({1, 5, 0}, {0, -1, 0}, hit, 5.5f, 1));
  RunFrames(1);
  EXPECT_TRUE(HasOnly(Physics::OverlapSphere({10, 0, 0}, 0.1f), {far}));
}

// Shared by the recorders and kept between tests, so a trigger test clears it before it starts.
std::vector<std::string> log;

// Writes the receiver first and the other object second: "zone+walker" is the zone hearing the
// walker enter, and "-" marks leaving.
class TriggerRecorder : public Component {
 public:
  void OnTriggerEnter(Collider& other) override { log.push_back(gameObject().name + "+" + other.gameObject().name); }
  void OnTriggerExit(Collider& other) override { log.push_back(gameObject().name + "-" + other.gameObject().name); }
};

TEST_F(PhysicsTest, TriggersReportEnteringAndLeavingOnceToBothObjects) {
  log.clear();
  auto* zone = Make<SphereCollider>("zone", {0, 0, 0}, 0, true);
  zone->radius = 2;
  zone->gameObject().AddComponent<TriggerRecorder>();
  auto* walker = Make<BoxCollider>("walker", {-5, 0, 0});
  walker->gameObject().AddComponent<TriggerRecorder>();
  // A second volume on the zone's own object never triggers the zone.
  auto* ownBox = zone->gameObject().AddComponent<BoxCollider>();

  // Walks from x -5 to 5 in half-unit steps, spending many frames inside the zone, yet one entry
  // and one exit per side may be logged.
  for (int i = 0; i <= 20; ++i) {
    walker->transform().SetPosition({-5.0f + i * 0.5f, 0, 0});
    RunFrames(1);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"zone+walker", "walker+zone", "zone-walker", "walker-zone"}));

  // Deactivated inside: the pair ends at once, the other side hears it once.
  log.clear();
  walker->transform().SetPosition({0, 0, 0});
  RunFrames(3);
  // The walker is inactive by the time the pair ends, so "walker-zone" is absent. The check comes
  // before the next frame, and the frames after it must not report the exit again.
  walker->gameObject().SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"zone+walker", "walker+zone", "zone-walker"}));
  RunFrames(3);
  EXPECT_EQ(log.size(), 3u);

  // Destroyed inside: exit at the frame's trigger step, once.
  log.clear();
  walker->gameObject().SetActive(true);
  RunFrames(1);
  Destroy(&walker->gameObject());
  RunFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"zone+walker", "walker+zone", "zone-walker"}));

  // Two triggers meeting report once per pair, not once per trigger.
  Destroy(ownBox);
  // The zone's own solid box has to be gone first: it could pair with the trigger "other" and add
  // lines of its own.
  RunFrames(1);
  log.clear();
  auto* other = Make<SphereCollider>("other", {1, 0, 0}, 0, true);
  other->gameObject().AddComponent<TriggerRecorder>();
  RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"zone+other", "other+zone"}));

  // A trigger switched off reports its pairs' exits.
  log.clear();
  // Both objects stay active here, so both hear the exit, unlike after a deactivation.
  zone->SetEnabled(false);
  EXPECT_EQ(log, (std::vector<std::string>{"zone-other", "other-zone"}));
}

TEST_F(PhysicsTest, ATriggerReportsOnlyTheLayersItLooksFor) {
  log.clear();
  auto* zone = Make<SphereCollider>("zone", {0, 0, 0}, 0, true);
  zone->radius = 2;
  zone->triggerLayers = Layers::Mask(3);
  zone->gameObject().AddComponent<TriggerRecorder>();
  // Sits inside the zone on layer 6 and carries a recorder, so an unwanted event would show up
  // from either side.
  Make<BoxCollider>("ground", {0, 0, 0}, 6)->gameObject().AddComponent<TriggerRecorder>();
  auto* wanted = Make<BoxCollider>("wanted", {1, 0, 0}, 3);
  wanted->gameObject().AddComponent<TriggerRecorder>();
  RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"zone+wanted", "wanted+zone"}));
}

}  // namespace
}  // namespace sv
