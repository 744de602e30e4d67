#include "player/Player.h"

#include "player/AIPlanetPath.h"
#include "player/EntityVisual.h"
#include "planet/MeshTriangle.h"
#include "player/GameplayFixture.h"
#include "scenes/models/AstronautModel.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/LineRenderer.h"

namespace sv {
namespace {

using PlayerTest = GameplayTest;

TEST_F(PlayerTest, StartsUprightAtTheFirstPlanetsSpawnPoint) {
  EXPECT_EQ(planet, PlanetManager::Instance->planets.front());
  const Vector3 spawn = planet->planetSpawnpoint->position();
  EXPECT_LT(glm::length(player->GetPosition() - spawn), 0.5f);
  // Up is away from the planet centre.
  EXPECT_GT(glm::dot(player->transform().up(), planet->GetNormalFromPoint(spawn)), 0.99f);
  // The camera looks down on the astronaut: it lies between the camera and the centre.
  const Vector3 cam = view->mainCamera->transform().position();
  const Vector3 centre = planet->transform().position();
  EXPECT_GT(glm::dot(Vec3::Normalize(cam - centre), planet->GetNormalFromPoint(spawn)), 0.98f);
}

TEST_F(PlayerTest, TapOnTheGroundWalksThereAlongADrawnPathAndArrives) {
  const Vector3 goal = GroundNear(7.0f);
  const Vector2 screen = ScreenOf(goal);
  RaycastHit hit;
  ASSERT_TRUE(RayHit(screen, hit));
  Tap(screen);
  EXPECT_LT(glm::length(player->destinationTarget->position() - hit.point), 1e-3f);
  RunFrames(20);
  auto* path = player->planetPath->pathLineRenderer;
  EXPECT_GE(path->positionCount(), 2);
  EXPECT_TRUE(player->destinationMarker->activeSelf());
  EXPECT_GT(player->agent->currentSpeed(), 1.0f);
  EXPECT_EQ(player->visual->wantedClip(), "run");
  ASSERT_TRUE(WalkUntilStill(hit.point));
  RunFrames(30);
  EXPECT_FALSE(player->destinationMarker->activeSelf());
  EXPECT_EQ(player->visual->wantedClip(), "idle");
  // Still upright after walking over the curve.
  EXPECT_GT(glm::dot(player->transform().up(), planet->GetNormalFromPoint(player->GetPosition())),
            0.99f);
}

// A tap on a plateau top, which no path reaches: the astronaut walks at once to the nearest
// ground he can reach, the marker shows that point, and it is gone once he is there.
TEST_F(PlayerTest, TapOnGroundOutOfReachWalksToTheNearestPointThatIs) {
  const NavGraph& graph = *NavGraphs::Find(planet->generator->planetID);
  const Vector3 at = player->GetPosition();
  // The plateau top nearest the astronaut that stands well clear of walkable ground.
  Vector3 top{0};
  float best = 1e9f;
  const auto& v = planet->generator->Vertices;
  for (const MeshTriangle* t : planet->generator->continents) {
    const auto& i = t->VertexIndices;
    const Vector3 p = planet->transform().TransformPoint((v[i[0]] + v[i[1]] + v[i[2]]) / 3.0f);
    const float d = glm::length(p - at);
    if (d < best && d > 4.0f && graph.GetNearest(p).distance > 2.0f) {
      best = d;
      top = p;
    }
  }
  ASSERT_LT(best, 1e9f);
  view->FollowCamera(top, 0.0f);
  RunFrames(90);
  const Vector2 screen = ScreenOf(top);
  RaycastHit hit;
  ASSERT_TRUE(RayHit(screen, hit));
  ASSERT_LT(glm::length(hit.point - top), 0.5f);
  Tap(screen);
  const Vector3 goal = player->destinationTarget->position();
  const NavNearest onGround = graph.GetNearest(goal, 0.05f);
  ASSERT_TRUE(onGround.valid());
  EXPECT_EQ(graph.Component(onGround.triangle), graph.Component(graph.GetNearest(at).triangle));
  EXPECT_GT(glm::length(goal - hit.point), 1.0f);
  ASSERT_TRUE(WalkUntilStill(goal));
  RunFrames(5);
  EXPECT_FALSE(player->destinationMarker->activeSelf());
}

TEST_F(PlayerTest, ArrivalActionRunsExactlyOnceWithinTwoUnits) {
  const Vector3 goal = GroundNear(8.0f, {0, 0, 1});
  int runs = 0;
  float distanceAtRun = -1;
  player->SetDestination(goal);
  player->SetDestinationEvent([&] {
    ++runs;
    distanceAtRun = glm::length(player->GetPosition() - goal);
  });
  for (int i = 0; i < 600 && runs == 0; ++i) RunFrames(1);
  ASSERT_EQ(runs, 1);
  EXPECT_LT(distanceAtRun, Player::kArriveDistance);
  EXPECT_GT(distanceAtRun, 1.0f);  // on the first frame inside, not at the end of the walk
  // Walking stops where the action ran, and it never runs again.
  EXPECT_LT(glm::length(player->destinationTarget->position() - player->GetPosition()), 0.3f);
  RunFrames(120);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(player->destinationEvent);
}

TEST_F(PlayerTest, ZeroSpawnpointMeansTheNearestPlanetsSpawnPoint) {
  Planet* other = PlanetManager::Instance->planets[1];
  player->EnterPlanet(other, other->planetSpawnpoint->position());
  player->SetSpawnpoint(Vector3(0));
  EXPECT_EQ(player->GetSpawnpoint(), other->planetSpawnpoint->position());
  EXPECT_NE(player->GetSpawnpoint(), Vector3(0));
  player->SetSpawnpoint({1, 2, 3});
  EXPECT_EQ(player->GetSpawnpoint(), Vector3(1, 2, 3));
  // Entering a planet walks on that planet's graph and reports it.
  EXPECT_EQ(player->GetCurrentPlanet(), other);
  EXPECT_EQ(player->agent->graphIndex, other->generator->planetID);
}

TEST_F(PlayerTest, RespawnWithNoStoredSpawnpointLandsOnTheSurface) {
  player->spawnPoint = Vector3(0);
  player->Respawn();
  EXPECT_LT(glm::length(player->GetPosition() - planet->planetSpawnpoint->position()), 0.5f);
}

// How far a part of the astronaut is turned from its rest pose, in degrees.
float TurnOf(const Player& player, const char* part) {
  Transform* t = player.transform().Find(std::string("Model/Astronaut/") + part);
  if (!t) return -1;
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(t->localRotation().w))));
}

TEST_F(PlayerTest, TheAstronautMovesHisLimbsNotJustHisBody) {
  // Standing: the head looks about.
  float head = 0;
  for (int i = 0; i < 240; ++i) {
    RunFrames(1);
    head = std::max(head, TurnOf(*player, AstronautModel::kHead));
  }
  EXPECT_GT(head, 8.0f);
  // Walking: legs stride one against the other, arms swing.
  const Vector3 goal = GroundNear(8.0f, {0, 0, 1});
  player->SetDestination(goal);
  float leg = 0, arm = 0;
  for (int i = 0; i < 90; ++i) {
    RunFrames(1);
    leg = std::max(leg, TurnOf(*player, AstronautModel::kLeftLeg));
    arm = std::max(arm, TurnOf(*player, AstronautModel::kRightArm));
  }
  EXPECT_GT(leg, 20.0f);
  EXPECT_GT(arm, 15.0f);
  // Mining: the right arm points the laser forward, and the laser leaves the glove.
  ASSERT_TRUE(WalkUntilStill(goal));
  player->EnableLaser(player->GetPosition() + player->transform().forward() * 3.0f);
  RunFrames(60);
  EXPECT_GT(TurnOf(*player, AstronautModel::kRightArm), 60.0f);
  const Vector3 hand = player->rightHand->position();
  const Vector3 up = planet->GetNormalFromPoint(player->GetPosition());
  EXPECT_GT(glm::dot(hand - player->GetPosition(), up), 1.0f) << "raised to chest height";
}

TEST_F(PlayerTest, StandingStillKeepsTheLastFacing) {
  const Vector3 goal = GroundNear(6.0f, {0, 0, -1});
  player->SetDestination(goal);
  ASSERT_TRUE(WalkUntilStill(goal));
  const Vector3 facing = player->transform().forward();
  RunFrames(120);
  EXPECT_GT(glm::dot(facing, player->transform().forward()), 0.999f);
}

}  // namespace
}  // namespace sv

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/models/AstronautModel.h"
#include "scenes/models/SkinPalette.h"

namespace sv {
namespace {

// The astronaut wears the suit and visor colours chosen on the menu's skin screen.
class SkinTest : public GameplayTest {
 protected:
  void BeforeScene() override {
    Prefs::SetString(SkinCostumization::kPrefsKey, R"({"bodyColor":1,"maskColor":5})");
  }
};

TEST_F(SkinTest, TheAstronautWearsTheSavedColours) {
  MeshRenderer* body = player->GetComponentInChildren<MeshRenderer>();
  ASSERT_TRUE(body);
  ASSERT_GT(body->sharedMaterials.size(), static_cast<size_t>(AstronautModel::kVisorSlot));
  EXPECT_EQ(body->sharedMaterials[AstronautModel::kBodySlot]->color(), SkinPaletteColor(1, 0));
  EXPECT_EQ(body->sharedMaterials[AstronautModel::kVisorSlot]->color(), SkinPaletteColor(5, 2));
}

}  // namespace
}  // namespace sv
