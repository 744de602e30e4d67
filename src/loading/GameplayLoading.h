#pragma once

#include "platform/scene/Component.h"

namespace sv {

class Planet;

// The way into play and back out: loads the gameplay scene with the clock stopped, generates
// every planet (last first), lays the save over them; or saves, empties the input modes and
// loads the menu. One live instance that survives scene changes.
class GameplayLoading : public Component {
 public:
  static inline GameplayLoading* Instance = nullptr;

  // Progress of the running LoadingGameplay, for tests and the loading screen.
  float loadingValue = 0.0f;
  int planetLoaded = -1;
  Planet* currentPlanet = nullptr;

  void StartLoading();
  void ExitToMenu();

  void Awake() override;
  void OnDestroy() override;

 private:
  Routine LoadingGameplay();
  Routine LoadingMenu(bool save);
  static void StopClock(bool stopped);
};

}  // namespace sv
