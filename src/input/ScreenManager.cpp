/*
 * Keeps the canvas scaler's reference resolution matched to the screen's orientation. The size is
 * polled every frame, and a change updates the scaler and then notifies listeners.
 */
#include "input/ScreenManager.h"

#include "platform/scene/ClassInstance.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasScaler.h"

namespace sv {
namespace {
// A square screen counts as portrait.
ScreenOrientation FromScreen() {
  return Screen::height() < Screen::width() ? ScreenOrientation::LandscapeLeft
                                            : ScreenOrientation::Portrait;
}
}  // namespace

void ScreenManager::Awake() {
  ClaimNewestInstance(Instance, this);
  orientation_ = FromScreen();
}

void ScreenManager::OnDestroy() { ReleaseInstance(Instance, this); }

void ScreenManager::Start() {
  // Records the starting size so that the first Update does not report a change.
  lastScreenSize = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  ApplyReferenceResolution();
}

void ScreenManager::Update() { UpdateScreen(); }

void ScreenManager::UpdateScreen() {
  orientation_ = FromScreen();
  Vector2 size{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  Vector2 d = size - lastScreenSize;
  // Compares the squared distance; sizes are whole pixels, so a change of one pixel gives at least
  // 1 and passes.
  if (d.x * d.x + d.y * d.y >= 1e-10f) {
    lastScreenSize = size;
    // Applied before the event, so listeners already find the new reference resolution.
    ApplyReferenceResolution();
    OnScreenSizeUpdated.Invoke();
  }
}

void ScreenManager::ApplyReferenceResolution() {
  if (!currentCanvasScaler) return;
  currentCanvasScaler->referenceResolution =
      orientation_ == ScreenOrientation::Portrait ? portraitResolution : landscapeResolution;
}

void ScreenManager::PlayHealEffect() {
  if (healEffect) healEffect->SetActive(true);
}

}  // namespace sv
