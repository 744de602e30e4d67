#include "loading/GameplayLoading.h"

#include "input/BaseInputMode.h"
#include "loading/Loading.h"
#include "persistence/SaveSystem.h"
#include "planet/Planet.h"
#include "planet/PlanetGenerator.h"
#include "planet/PlanetManager.h"
#include "platform/loc/Localization.h"
#include "platform/log/Log.h"
#include "platform/scene/ClassInstance.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/StartupProfile.h"
#include "platform/time/Time.h"

namespace sv {
namespace {

void Show(float value, const char* key) {
  if (Loading::Instance) Loading::Instance->ShowLoading(value, Localization::Get(key));
}

}  // namespace

void GameplayLoading::Awake() {
  if (!ClaimFirstInstance(Instance, this)) {
    Destroy(&gameObject());
    return;
  }
  DontDestroyOnLoad(&gameObject());
}

void GameplayLoading::OnDestroy() {
  if (Instance == this) StopClock(false);
  ReleaseInstance(Instance, this);
}

// The scene being built registers input modes, and a mode switch sets the time scale back to
// 1 (the pause mode's turn-off hook), as do the planet view and the cutscene: a plain scale
// of 0 would let spawners, the autosave, play time and the opening cutscene run under the
// loading screen. The stop is held until the sequence itself restarts the clock.
void GameplayLoading::StopClock(bool stopped) {
  Time::HoldStop(Time::kStopLoading, stopped);
  Time::SetTimeScale(stopped ? 0.0f : 1.0f);
}

void GameplayLoading::StartLoading() { StartCoroutine(LoadingGameplay()); }

void GameplayLoading::ExitToMenu() { StartCoroutine(LoadingMenu(true)); }

Routine GameplayLoading::LoadingGameplay() {
  DontDestroyOnLoad(&gameObject());
  if (Loading::Instance) Loading::Instance->RestartLoading();
  Show(0.1f, "preload");
  if (!StartupProfile::SkipWait("loading screen shown before the scene load", 0.5))
    co_await RealSeconds{0.5f};

  StopClock(true);
  auto op = SceneManager::LoadSceneAsync("gameplay");
  loadingValue = 1;
  while (!op->isDone) {
    Show(0.25f, "preload");
    co_await NextFrame{};
  }
  if (!StartupProfile::SkipWait("pause after the scene load", 0.1)) co_await RealSeconds{0.1f};

  loadingValue = 2;
  while (!PlanetManager::Instance) {
    Show(0.5f, "awake");
    co_await NextFrame{};
  }

  loadingValue = 3;
  Show(0.75f, "loadplan");
  const auto planets = PlanetManager::Instance->planets;
  for (int i = static_cast<int>(planets.size()) - 1; i >= 0; --i) {
    planetLoaded = i;
    currentPlanet = planets[i];
    if (!currentPlanet || !currentPlanet->generator) continue;
    PlanetGenerator* generator = currentPlanet->generator;
    generator->StartGeneration();
    while (generator->LoadingValue < 1.0f) co_await NextFrame{};
  }

  loadingValue = 4;
  Show(1.0f, "loadsav");
  {
    StartupProfile::Scope profile("save load");
    SaveSystem::LoadGame();
  }
  if (!StartupProfile::SkipWait("loading screen shown after the save load", 0.5))
    co_await RealSeconds{0.5f};

  if (SaveSystem::LoadFailed()) {
    // Neither the save nor any backup could be read: the world is not entered, and the way
    // back must not save over what is left of it.
    Log::Warning("World not entered: its save cannot be read");
    co_await LoadingMenu(false);
    co_return;
  }
  StopClock(false);
  if (Loading::Instance) Loading::Instance->EndLoading();
  StartupProfile::SetPlayable();
}

Routine GameplayLoading::LoadingMenu(bool save) {
  DontDestroyOnLoad(&gameObject());
  if (Loading::Instance) Loading::Instance->RestartLoading();
  Show(0.25f, "saving");
  co_await RealSeconds{0.5f};

  StopClock(true);
  Show(0.5f, "saving");
  if (save) SaveSystem::SaveGame();
  co_await RealSeconds{0.5f};
  // In the browser the save is kept only once IndexedDB has it: the menu waits for that.
  if (!SaveSystem::SaveStored())
    co_await Until{[] { return SaveSystem::SaveStored() || SaveSystem::SaveStoreFailed(); }};

  BaseInputMode::UnloadModes();
  Show(1.0f, "loadmen");
  auto op = SceneManager::LoadSceneAsync("menu");
  while (!op->isDone) co_await NextFrame{};

  StopClock(false);
  co_await RealSeconds{0.5f};
  if (Loading::Instance) Loading::Instance->EndLoading();
}

}  // namespace sv
