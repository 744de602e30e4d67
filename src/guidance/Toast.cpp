#include "guidance/Toast.h"

#include "core/Messages.h"
#include "platform/log/Log.h"
#include "platform/scene/ClassInstance.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace sv {

void Toast::Awake() {
  if (!ClaimFirstInstance(instance, this)) {
    Destroy(&gameObject());
    return;
  }
  DontDestroyOnLoad(&gameObject());
  SetAlpha(0.0f);
  // Subsystems below the interface reach the toast through the message hook.
  Messages::SetToastHandler([](const std::string& text, float seconds) { ShowToast(text, seconds); });
  Messages::SetClearHandler([] { Clear(); });
}

void Toast::OnDestroy() {
  if (instance == this) {
    Messages::SetToastHandler(nullptr);
    Messages::SetClearHandler(nullptr);
  }
  ReleaseInstance(instance, this);
}

void Toast::Clear() {
  if (!instance) return;
  if (instance->running_) instance->StopCoroutine(instance->running_);
  instance->running_ = {};
  instance->SetAlpha(0.0f);
}

void Toast::ShowToast(const std::string& msg, float time) {
  if (!instance) {
    // No interface yet (start-up, tests): the message still reaches the log.
    Log::Info("Toast: " + msg);
    return;
  }
  if (instance->running_) instance->StopCoroutine(instance->running_);
  instance->running_ = instance->StartCoroutine(instance->ShowRoutine(msg, time));
}

bool Toast::IsShowing() { return instance && instance->running_.IsRunning(); }

void Toast::SetAlpha(float a) {
  if (canvasGroup) canvasGroup->alpha = a;
}

Routine Toast::ShowRoutine(std::string msg, float time) {
  SetAlpha(0.0f);
  if (text) text->text = msg;
  // Fades follow the game's frame time, the hold real time: with the clock stopped a new
  // toast waits, unseen, until play resumes.
  float counter = 0.2f;
  while (counter >= 0.0f) {
    co_await EndOfFrame{};
    counter -= Time::deltaTime();
    SetAlpha(1.0f - Mathf::Clamp01(counter / 0.2f));
  }
  SetAlpha(1.0f);
  co_await RealSeconds{time};
  counter = 0.2f;
  while (counter >= 0.0f) {
    co_await EndOfFrame{};
    counter -= Time::deltaTime();
    SetAlpha(Mathf::Clamp01(counter / 0.2f));
  }
  SetAlpha(0.0f);
  running_ = {};
}

}  // namespace sv
