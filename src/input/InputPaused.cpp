#include "input/InputPaused.h"

#include "input/BaseInputMode.h"
#include "loading/GameplayLoading.h"
#include "platform/render/Window.h"
#include "platform/scene/ClassInstance.h"
#include "platform/time/Time.h"

namespace sv {

void InputPaused::Awake() {
  ClaimNewestInstance(Instance, this);
  InputMode::Awake();
}

void InputPaused::OnDestroy() {
  // Leaving for the menu from the pause must not take a stopped clock along.
  if (holding_) Time::HoldStop(Time::kStopPause, false);
  ReleaseInstance(Instance, this);
}

// A stop of its own rather than the scale: a dialog or an ad ending under the pause cannot
// start the clock, and resuming does not start one they stopped.
void InputPaused::OnSelectMode() {
  holding_ = true;
  Time::HoldStop(Time::kStopPause, true);
}
void InputPaused::OnDeselectMode() {
  holding_ = false;
  Time::HoldStop(Time::kStopPause, false);
}

void InputPaused::Resume() { BaseInputMode::DeselectMode(this); }

void InputPaused::ExitToMenu() {
  if (GameplayLoading::Instance) GameplayLoading::Instance->ExitToMenu();
}

void InputPaused::ChangeOrientation() {
  const bool landscape = !Screen::isPortrait();
  forcedOrientation = landscape ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
  // On a desktop the window itself turns: width and height swap.
  if (landscape != (forcedOrientation == ScreenOrientation::LandscapeLeft)) Window::Rotate();
  if (autoRotation_) StopCoroutine(autoRotation_);
  autoRotation_ = StartCoroutine(AutoRotation());
}

Routine InputPaused::AutoRotation() {
  co_await Seconds{1.0f};
  forcedOrientation = ScreenOrientation::AutoRotation;
  autoRotation_ = {};
}

}  // namespace sv
