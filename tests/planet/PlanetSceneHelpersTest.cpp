#include <gtest/gtest.h>

#include "planet/Billboard.h"
#include "planet/LodEvents.h"
#include "planet/OrbitHandler.h"
#include "planet/Planet.h"
#include "planet/RainOverCamera.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

using SceneHelpers = EngineTest;

TEST_F(SceneHelpers, OrbitMoverRollsAboutZAndDriftsAlongItsUp) {
  Planet* planet = GameObject::Create("Planet")->AddComponent<Planet>();
  GameObject* ship = GameObject::Create("Ship");
  ship->transform().SetPosition({0, 7, 0});
  auto* orbit = ship->AddComponent<orbitHandler>();
  RunFrames(1, 0.25);  // idle without a planet: nothing moves
  EXPECT_EQ(ship->transform().position(), Vector3(0, 7, 0));

  orbit->InitializeOrbit(planet, 20.0f, Quat::identity());
  EXPECT_FLOAT_EQ(orbit->distanceFromPlanetToRocket, 7.0f);
  RunFrames(1, 0.25);
  // 5 degrees about z; moved 0.25 s x (rotated up) x 7 / 3.5.
  const Quaternion turned = Quat::AngleAxis(5.0f, {0, 0, 1});
  EXPECT_LT(Quat::Angle(ship->transform().rotation(), turned), 0.01f);
  const Vector3 step = turned * Vector3(0, 1, 0) * 0.5f;
  EXPECT_TRUE(Vec3::Approximately(ship->transform().position(), Vector3(0, 7, 0) + step, 1e-4f));

  // Forward mode speeds the drift up by 1 + 10 x speed x frame time (here 51 times).
  orbit->moveType = orbitHandler::MoveType::forward;
  const Vector3 before = ship->transform().position();
  RunFrames(1, 0.25);
  const Quaternion twice = Quat::AngleAxis(10.0f, {0, 0, 1});
  const Vector3 expected = before + twice * Vector3(0, 1, 0) * 0.5f * 51.0f;
  EXPECT_TRUE(Vec3::Approximately(ship->transform().position(), expected, 1e-3f));
}

TEST_F(SceneHelpers, BillboardFacesTheCameraAndFindsOneThatComesLater) {
  GameObject* label = GameObject::Create("Label");
  label->transform().SetPosition({1, 2, 3});
  label->AddComponent<Billboard>();
  RunFrames(1);  // no camera yet: left alone
  EXPECT_LT(Quat::Angle(label->transform().rotation(), Quat::identity()), 0.01f);
  GameObject* camera = GameObject::Create("Main Camera");
  camera->AddComponent<Camera>();
  camera->transform().SetPosition({11, 2, 3});
  RunFrames(2);
  EXPECT_TRUE(Vec3::Approximately(label->transform().forward(), {1, 0, 0}, 1e-4f));
  camera->transform().SetPosition({1, 2, -7});
  RunFrames(1);
  EXPECT_TRUE(Vec3::Approximately(label->transform().forward(), {0, 0, -1}, 1e-4f));
}

TEST_F(SceneHelpers, VisibilityWatcherRaisesViewedOncePerAppearanceAndHiddenEveryFrameOut) {
  auto* renderer = GameObject::Create("Model")->AddComponent<MeshRenderer>();
  auto* watcher = GameObject::Create("Watcher")->AddComponent<LodEvents>();
  watcher->meshRenderer.Reset(renderer);
  int viewed = 0, hidden = 0;
  watcher->onModelViewed.AddListener([&] { ++viewed; });
  watcher->onModelHidden.AddListener([&] { ++hidden; });
  const struct {
    bool visible;
    int viewed, hidden;
  } frames[] = {{false, 0, 1}, {true, 1, 1},  {true, 1, 1},
                {false, 1, 2}, {false, 1, 3}, {true, 2, 3}};
  for (const auto& f : frames) {
    renderer->SetVisibleFlag(f.visible);
    RunFrames(1);
    EXPECT_EQ(viewed, f.viewed);
    EXPECT_EQ(hidden, f.hidden);
  }
  EXPECT_TRUE(watcher->activated);
  // A watched model that is gone counts as out of view.
  Destroy(&renderer->gameObject());
  RunFrames(2);
  EXPECT_FALSE(watcher->activated);
  EXPECT_GE(hidden, 4);
}

// The rain hangs under the clouds on the camera's side, falls toward the planet, and is as
// wide as the view there but never past the planet's edge.
TEST_F(SceneHelpers, RainFollowsTheCameraOverThePlanet) {
  GameObject* planet = GameObject::Create("Planet");
  planet->transform().SetPosition({100, 0, 0});
  planet->transform().SetLocalScale(Vector3(20));
  ParticleSystem* rain = RainOverCamera::Build(*planet, 1000.0f, 1.25f);
  GameObject* eye = GameObject::Create("Main Camera");
  eye->AddComponent<Camera>();
  const struct {
    float height;  // camera above the ground
    float radius;
  } cases[] = {{10, 11}, {2, 8}, {60, 12}};
  for (const auto& c : cases) {
    eye->transform().SetPosition({100, 20 + c.height, 0});
    RunFrames(1);
    EXPECT_TRUE(Vec3::Approximately(rain->transform().position(), {100, 25, 0}, 1e-3f));
    EXPECT_LT(rain->transform().forward().y, -0.95f);  // down, with a slant
    EXPECT_NEAR(rain->shape.radius, c.radius, 1e-3f);
  }
  rain->Play();
  RunFrames(30);
  ASSERT_GT(rain->particleCount(), 0);
  for (const auto& p : rain->particles()) EXPECT_LT(p.velocity.y, -14.0f);
}

}  // namespace
}  // namespace sv
