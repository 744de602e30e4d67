#pragma once

#include "input/InputMode.h"
#include "platform/render/Screen.h"

namespace sv {

// The pause menu: the game clock stops while it is selected. Resume, exit to the menu, and a
// switch between portrait and landscape.
class InputPaused : public InputMode {
 public:
  static inline InputPaused* Instance = nullptr;

  // The orientation forced by the last switch; back to automatic a second of game time after
  // it (so a switch made while paused holds until a second after play resumes).
  static inline ScreenOrientation forcedOrientation = ScreenOrientation::AutoRotation;

  void Resume();
  void ExitToMenu();
  void ChangeOrientation();

  void Awake() override;
  void OnDestroy() override;

 protected:
  void OnSelectMode() override;
  void OnDeselectMode() override;

 private:
  Routine AutoRotation();
  RoutineHandle autoRotation_;
  bool holding_ = false;  // its stop of the clock is held
};

}  // namespace sv
