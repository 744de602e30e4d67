/*
 * Walks navigation agents over sphere-shaped graphs frame by frame and checks their pace, path
 * states, turning and restarts. Planet scans a sphere into the shared NavGraphs list, and Agent
 * places an object and ties it to a graph by index. The tests then set a destination or target,
 * advance the engine with RunFrames and read the agent's state. The graph list outlives a single
 * test, so the fixture clears it before and after each one.
 */
#include "platform/nav/NavAgent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/nav/NavGraphs.h"
#include "platform/nav/TestIcosphere.h"
#include "platform/scene/GameObject.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class NavAgentTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    NavGraphs::Clear();
  }
  void TearDown() override {
    // The graphs are cleared last, so they still exist while the engine is being torn down.
    EngineTest::TearDown();
    NavGraphs::Clear();
  }
  // The source sphere has radius 1, so the scale is the planet's radius. A keep function cuts
  // holes by rejecting triangles. The returned reference belongs to the shared list.
  static NavGraph& Planet(int index, Vector3 centre, float radius,
                          const std::function<bool(const Vector3&)>& keep = {}) {
    test::FlatMesh m = test::Icosphere(4, keep);
    NavGraph& g = NavGraphs::Get(index);
    g.SetSourceMesh(m.vertices, m.triangles);
    g.offset = centre;
    g.scale = radius;
    // Scan comes after the mesh, offset and scale, because it builds the graph from them.
    g.Scan();
    return g;
  }
  static NavAgent* Agent(Vector3 position, int graph) {
    // The object is created inactive so that the graph index is already set when the agent becomes
    // active.
    GameObject* go = GameObject::Create("agent", nullptr, false);
    go->transform().SetPosition(position);
    NavAgent* agent = go->AddComponent<NavAgent>();
    agent->graphIndex = graph;
    go->SetActive(true);
    return agent;
  }
};

TEST_F(NavAgentTest, WalksToTheDestinationOnItsPlanetsSurfaceAtTheSetPace) {
  // This planet is a decoy at index 0: an agent that ignored its graph index would end up on the
  // wrong surface.
  Planet(0, {0, 0, 0}, 10);
  const Vector3 centre(50, 0, 0);
  NavGraph& g = Planet(1, centre, 10);
  NavAgent* agent = Agent(centre + Vector3(0, 10, 0), 1);
  agent->speed = 3.5f;
  agent->acceleration = 10;
  agent->SetDestination(centre + Vector3(10, 0, 0));
  Transform& t = agent->transform();

  Vector3 last = t.position();
  int frames = 0;
  float fastest = 0;
  // The limit of 600 frames, ten seconds, keeps a stuck agent from hanging the test.
  while (!agent->reachedEndOfPath() && frames < 600) {
    RunFrames(1, kDt);
    ++frames;
    const Vector3 now = t.position();
    // The pace is measured from the positions and then compared with the velocity the agent
    // reports.
    const float moved = glm::length(now - last) / kDt;
    fastest = std::max(fastest, moved);
    ASSERT_NEAR(glm::length(agent->velocity()), moved, 1e-3f);
    ASSERT_LT(g.GetNearest(now).distance, 1e-3f) << "off the surface at frame " << frames;
    // One frame at 10 units per second squared allows at most 10 / 60, about 0.17 units a second.
    if (frames == 1) EXPECT_LE(moved, 10 * kDt + 1e-3f);  // starts from standing
    last = now;
  }
  ASSERT_TRUE(agent->reachedEndOfPath());
  EXPECT_LE(fastest, 3.5f + 1e-3f);
  EXPECT_GT(fastest, 3.4f);
  // A quarter of a great circle of radius 10 at 3.5 units a second, plus speeding up and braking.
  EXPECT_NEAR(frames * kDt, 10 * kPi / 2 / 3.5f + 3.5f / 10, 0.3f);
  // The end counts as reached within 0.2 units, before the agent has fully stopped; the stricter
  // check follows after another second.
  EXPECT_LT(glm::length(t.position() - g.GetNearest(centre + Vector3(10, 0, 0)).point), 0.2f + 1e-3f);
  // It brakes onto the very end and stands there.
  RunFrames(60, kDt);
  EXPECT_LT(agent->currentSpeed(), 1e-3f);
  EXPECT_LT(glm::length(t.position() - g.GetNearest(centre + Vector3(10, 0, 0)).point), 1e-3f);
}

TEST_F(NavAgentTest, FollowsAMovingTargetAndCatchesIt) {
  NavGraph& g = Planet(0, {0, 0, 0}, 10);
  NavAgent* agent = Agent({0, 10, 0}, 0);
  agent->speed = 4;
  GameObject* marker = GameObject::Create("marker");
  auto place = [&](float seconds) {
    // Around the equator at 1.5 units a second.
    const float angle = 1.5f * seconds / 10;
    marker->transform().SetPosition({10 * std::cos(angle), 0, 10 * std::sin(angle)});
  };
  place(0);
  agent->SetTarget(&marker->transform());
  // In twelve seconds the marker covers about 18 units, while the agent at speed 4 could cover 48,
  // so it has time to catch up.
  for (int i = 0; i < 60 * 12; ++i) {
    place(i * kDt);
    RunFrames(1, kDt);
  }
  const Vector3 goal = g.GetNearest(marker->transform().position()).point;
  EXPECT_LT(glm::length(agent->transform().position() - goal), 0.5f);
  // The path was planned again as the marker went: it ends at the marker now.
  const std::vector<Vector3> rest = agent->remainingPath();
  ASSERT_FALSE(rest.empty());
  // The path may lag behind the marker by the repath distance, since smaller moves need not start
  // a new search.
  EXPECT_LT(glm::length(rest.back() - goal), agent->repathDistance + 0.1f);
  EXPECT_EQ(agent->target(), &marker->transform());
  // A destroyed target leaves the last destination in place.
  Destroy(marker);
  RunFrames(2, kDt);
  EXPECT_EQ(agent->target(), nullptr);
}

TEST_F(NavAgentTest, StopsWhenARemovedRingLeavesNoWay) {
  // Dropping the triangles near the equator leaves two separate caps.
  Planet(0, {0, 0, 0}, 10, [](const Vector3& d) { return std::fabs(d.y) > 0.15f; });
  NavAgent* agent = Agent({0, 10, 0}, 0);
  // One frame passes before the start is recorded, so settling onto the surface is not mistaken
  // for walking.
  RunFrames(1, kDt);
  const Vector3 start = agent->transform().position();
  agent->SetDestination({0, -10, 0});
  RunFrames(30, kDt);
  EXPECT_TRUE(agent->pathFailed());
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(agent->reachedEndOfPath());
  EXPECT_TRUE(agent->remainingPath().empty());
  EXPECT_EQ(agent->transform().position(), start);
  EXPECT_EQ(agent->velocity(), Vector3(0, 0, 0));
  // A destination on its own side is walked to again.
  agent->SetDestination({6, 8, 0});
  RunFrames(10, kDt);
  EXPECT_FALSE(agent->pathFailed());
  EXPECT_GT(agent->currentSpeed(), 0.5f);
}

TEST_F(NavAgentTest, SwitchedOffAndOnAroundADirectMoveStartsAfreshFromThere) {
  Planet(0, {0, 0, 0}, 10);
  NavAgent* agent = Agent({0, 10, 0}, 0);
  agent->SetDestination({0, 0, 10});
  RunFrames(60, kDt);
  ASSERT_GT(agent->currentSpeed(), 3);

  agent->SetEnabled(false);
  const Vector3 moved(0, -10, 0);
  agent->transform().SetPosition(moved);
  agent->SetEnabled(true);
  // The old path and speed are gone at once, before a frame has run. The destination is kept, as
  // the next frame plans a path without a new SetDestination.
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->velocity(), Vector3(0, 0, 0));
  RunFrames(1, kDt);
  const std::vector<Vector3> rest = agent->remainingPath();
  ASSERT_GE(rest.size(), 2u);
  EXPECT_LT(glm::length(rest.front() - moved), 0.2f);
  EXPECT_LE(agent->currentSpeed(), agent->acceleration * kDt + 1e-3f);
  RunFrames(60 * 8, kDt);
  EXPECT_TRUE(agent->reachedEndOfPath());
}

TEST_F(NavAgentTest, TurnsToWalkUprightUnlessItsRotationIsOff) {
  Planet(0, {0, 0, 0}, 10);
  // Both agents share start and destination and differ only in updateRotation.
  NavAgent* still = Agent({0, 10, 0}, 0);
  still->updateRotation = false;
  still->SetDestination({10, 0, 0});
  NavAgent* turning = Agent({0, 10, 0}, 0);
  turning->SetDestination({10, 0, 0});
  // After 1.5 seconds the agents are still on their way, so the velocity used for the facing check
  // is not zero.
  RunFrames(90, kDt);
  EXPECT_EQ(still->transform().rotation(), Quat::identity());
  const Transform& t = turning->transform();
  EXPECT_GT(glm::dot(t.forward(), glm::normalize(turning->velocity())), 0.98f);
  // The planet is centred on the origin, so the normalized position is the local up direction.
  EXPECT_GT(glm::dot(t.up(), glm::normalize(t.position())), 0.98f);
}

TEST_F(NavAgentTest, ALongSearchIsSpreadOverFrames) {
  Planet(0, {0, 0, 0}, 10);
  NavAgent* agent = Agent({0, 10, 0}, 0);
  // The tiny budget per frame, with a goal at the opposite pole, forces the search to take many
  // frames.
  agent->searchBudget = 3;
  agent->SetDestination({0, -10, 0});
  RunFrames(1, kDt);
  EXPECT_TRUE(agent->pathPending());
  EXPECT_FALSE(agent->hasPath());
  int frames = 1;
  while (agent->pathPending() && frames < 1000) {
    RunFrames(1, kDt);
    ++frames;
  }
  EXPECT_GT(frames, 5);
  EXPECT_TRUE(agent->hasPath());
}

}  // namespace
}  // namespace sv
