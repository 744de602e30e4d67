#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

#include "input/BaseInputMode.h"
#include "input/InputSystem.h"
#include "input/InputTouch.h"
#include "loading/GameplayLoading.h"
#include "loading/Loading.h"
#include "persistence/WorldSelector.h"
#include "planet/Planet.h"
#include "planet/PlanetGenerator.h"
#include "planet/PlanetManager.h"
#include "player/Player.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/input/Input.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGraphs.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/time/FrameLoop.h"
#include "platform/time/Time.h"
#include "scenes/GameplayScene.h"
#include "support/EngineTest.h"

namespace sv {

// The real gameplay scene, started on its own (no world selected): every planet generated,
// the astronaut placed at the first planet's spawn point and the camera turned onto it.
class GameplayTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BaseInputMode::UnloadModes();
    Input::Reset();
    Screen::SetSize(1280, 720);
    Time::SetTimeScale(1.0f);
    folder_ = std::filesystem::temp_directory_path() /
              ("sv-gameplay-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    Prefs::UseFile(folder_ / "prefs.json");
    DataFolder::SetOverride(folder_ / "data");
    DataFolder::Ensure();
    BeforeScene();
    FrameLoop::inputPhase.Subscribe([] { Input::Update(); });
    RegisterGameplayScene();
    if (throughLoading) {
      // As from the menu: the loading sequence builds the scene, generates, loads the save.
      SceneManager::RegisterScene("menu", [](Scene&) {});
      GameObject* services = GameObject::Create("services", nullptr, false);
      services->AddComponent<GameplayLoading>();
      services->AddComponent<Loading>();
      services->SetActive(true);
      GameplayLoading::Instance->StartLoading();
      for (int i = 0; i < 600 && (Loading::IsLoading || Time::timeScale() == 0); ++i) {
        RunFrames(1);
        LoadingFrame();
      }
      ASSERT_FALSE(Loading::IsLoading);
    } else {
      ASSERT_TRUE(SceneManager::LoadScene("gameplay"));
    }
    for (int i = 0; i < 40 && !Generated(); ++i) RunFrames(1);
    ASSERT_TRUE(Generated());
    RunFrames(90);  // the camera turn onto the astronaut takes a second
    player = Player::Instance;
    view = InputSystem::instance;
    ASSERT_TRUE(player && view);
    planet = player->GetCurrentPlanet();
    ASSERT_TRUE(planet);
  }
  void TearDown() override {
    Input::Reset();
    FrameLoop::Reset();
    BaseInputMode::UnloadModes();
    BaseInputMode::SetDefaultMode(nullptr);
    Time::SetTimeScale(1.0f);
    WorldSelector::SelectedWorld.reset();
    DataFolder::SetOverride({});
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    EngineTest::TearDown();
  }

  // Runs before the scene is built (a test selects a world here).
  virtual void BeforeScene() {}
  // After each frame of the loading sequence.
  virtual void LoadingFrame() {}
  // Set in BeforeScene: enter through the loading sequence instead of building the scene.
  bool throughLoading = false;
  // For BeforeScene: a new world, entered from the menu's way in.
  void EnterNewWorld(const std::string& name, int32_t seed) {
    auto world = WorldSelector::CreateWorld(name, seed);
    ASSERT_TRUE(world);
    WorldSelector::SetSelectedWorld(world);
    throughLoading = true;
  }

  static bool Generated() {
    if (!PlanetManager::Instance) return false;
    for (Planet* p : PlanetManager::Instance->planets)
      if (p->generator->LoadingValue < 1.0f) return false;
    return true;
  }

  // Screen pixels (bottom-left origin) of a world point as the main camera sees it.
  Vector2 ScreenOf(const Vector3& world) const {
    const Vector3 s = view->mainCamera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  // Walkable ground about `distance` units from the astronaut, toward `direction` along the
  // surface.
  Vector3 GroundNear(float distance, Vector3 direction = {1, 0, 0}) const {
    const Vector3 at = player->GetPosition();
    const Vector3 up = planet->GetNormalFromPoint(at);
    const Vector3 along = Vec3::Normalize(Vec3::ProjectOnPlane(direction, up));
    const NavNearest n = NavGraphs::Find(planet->generator->planetID)->GetNearest(at + along * distance);
    return n.point;
  }

  // Runs frames until the astronaut stands still within 0.5 units of `goal` (false after
  // ten seconds).
  bool WalkUntilStill(const Vector3& goal) {
    for (int i = 0; i < 600; ++i) {
      RunFrames(1);
      if (glm::length(player->GetPosition() - goal) < 0.5f && player->agent->currentSpeed() < 0.01f)
        return true;
    }
    return false;
  }

  // Where a tap at `screen` lands on the world.
  bool RayHit(Vector2 screen, RaycastHit& hit) const {
    const Ray ray = view->mainCamera->ScreenPointToRay(screen);
    return Physics::Raycast(ray.origin, ray.direction, hit, InputSystem::kTapRayLength,
                            view->targetLayerMask);
  }

  void Press(Vector2 p) {
    Input::QueueMouseMove(p);
    Input::QueueMouseButton(0, true, p);
    RunFrames(1);
  }
  void MoveTo(Vector2 p) {
    Input::QueueMouseMove(p);
    RunFrames(1);
  }
  void Release(Vector2 p) {
    Input::QueueMouseButton(0, false, p);
    RunFrames(1);
  }
  void Tap(Vector2 p) {
    Press(p);
    Release(p);
  }

  Player* player = nullptr;
  InputSystem* view = nullptr;
  Planet* planet = nullptr;

 private:
  std::filesystem::path folder_;
};

}  // namespace sv
