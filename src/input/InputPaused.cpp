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

void InputPaused::OnDestroy() { ReleaseInstance(Instance, this); }

void InputPaused::OnSelectMode() { Time::SetTimeScale(0.0f); }
void InputPaused::OnDeselectMode() { Time::SetTimeScale(1.0f); }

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
