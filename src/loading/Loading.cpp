#include "loading/Loading.h"

#include "core/Messages.h"
#include "platform/scene/ClassInstance.h"
#include "platform/scene/GameObject.h"
#include "platform/time/FrameLoop.h"
#include "platform/time/StartupProfile.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sv {

void Loading::Awake() {
  if (!ClaimFirstInstance(Instance, this)) {
    Destroy(&gameObject());
    return;
  }
  DontDestroyOnLoad(&gameObject());
}

void Loading::OnDestroy() { ReleaseInstance(Instance, this); }

void Loading::RestartLoading() {
  // A screen coming up over play takes play's message with it (a deposit hint would stay
  // over it: its fade-out runs on the stopped clock). One already up keeps what the loading
  // itself said, such as a damaged save on the way back to the menu.
  if (!IsLoading) Messages::ClearToast();
  IsLoading = true;
  if (fade_) StopCoroutine(fade_);
  // Nothing of the last run stays: its label would name a step of the other direction, and
  // its target would pull the bar back down from where the next step puts it.
  currentValue = 0.0f;
  if (loadingText) loadingText->text.clear();
  if (loadingSlider) loadingSlider->SetValueWithoutNotify(0.0f);
  if (fadeGroup) fadeGroup->alpha = 1.0f;
  if (loadingGroup) loadingGroup->SetActive(true);
  lastDrawn_ = -1e9;  // the screen shows in the very next frame
}

void Loading::ShowLoading(float value, const std::string& text) {
  if (loadingText) loadingText->text = text;
  currentValue = value;
}

void Loading::EndLoading() {
  IsLoading = false;
  if (fade_) StopCoroutine(fade_);
  if (StartupProfile::SkipWait("loading screen fade-out", fadeOutSeconds)) {
    if (fadeGroup) fadeGroup->alpha = 0.0f;
    if (loadingGroup) loadingGroup->SetActive(false);
    return;
  }
  fade_ = StartCoroutine(FadeOut());
}

void Loading::Update() {
  // Real time: the bar keeps moving while the game clock is stopped.
  if (!loadingSlider) return;
  float v = loadingSlider->value();
  v += (currentValue - v) * Mathf::Clamp01(2.5f * Time::unscaledDeltaTime());
  loadingSlider->SetValueWithoutNotify(v);
}

void Loading::LateUpdate() {
  // After the routines: a frame in which the sequence ends is always drawn.
  const bool fullyUp = IsLoading && loadingGroup && loadingGroup->activeInHierarchy() &&
                       (!fadeGroup || fadeGroup->alpha >= 1.0f);
  const double now = Time::unscaledTimeAsDouble();
  // A millisecond of slack: at 60 frames a second every other frame is drawn.
  if (fullyUp && now - lastDrawn_ + 1e-3 < redrawSeconds) {
    FrameLoop::KeepPicture();
    return;
  }
  lastDrawn_ = now;
}

Routine Loading::FadeOut() {
  float t = 0.0f;
  while (t < fadeOutSeconds) {
    if (fadeGroup) fadeGroup->alpha = 1.0f - t / fadeOutSeconds;
    co_await NextFrame{};
    t += Time::unscaledDeltaTime();
  }
  if (fadeGroup) fadeGroup->alpha = 0.0f;
  if (loadingGroup) loadingGroup->SetActive(false);
  fade_ = {};
}

}  // namespace sv
