/*
 * Turns an object's activity and a component's own flags into lifecycle calls, and passes
 * coroutines and delayed calls to Routines with the component as their owner. SyncLifecycle
 * compares the wanted state with the calls already made and issues just the missing ones, so it
 * can run repeatedly. RunStartIfNeeded then lets Start through once, after OnEnable. Activity is
 * read through gameObject_, so the component must be attached first.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"

namespace sv {

Component::~Component() {
  Routines::StopAllOf(this);
  Routines::CancelAllInvokes(this);
}

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  SyncLifecycle();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

void Component::SyncLifecycle() {
  if (destroyed_) return;
  if (!awoken_ && gameObject_->activeInHierarchy()) {
    // Set before the call, so a nested sync from inside Awake cannot run Awake twice.
    awoken_ = true;
    Awake();
    // DestroyImmediate inside Awake ends here; a deferred Destroy leaves destroyed_ false, so
    // OnEnable still follows.
    if (destroyed_) return;
  }
  // Read again because Awake may have switched the object off.
  const bool active = gameObject_->activeInHierarchy();
  const bool live = active && enabled_ && awoken_;
  if (live && !enableCalled_) {
    enableCalled_ = true;
    OnEnable();
  } else if (!live && enableCalled_) {
    enableCalled_ = false;
    OnDisable();
  }
  // Disabling the component alone keeps its routines running; an inactive object stops them.
  if (!active) Routines::StopAllOf(this);
}

void Component::RunStartIfNeeded() {
  if (started_ || destroyed_ || !enableCalled_) return;
  started_ = true;
  Start();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // Like the engine we model: a routine cannot start on an inactive object.
  if (destroyed_ || !gameObject_->activeInHierarchy()) return {};
  return Routines::Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { Routines::Stop(handle); }
void Component::StopAllCoroutines() { Routines::StopAllOf(this); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
  Routines::Invoke(this, name, delay, std::move(fn));
}
void Component::InvokeRepeating(const std::string& name, float delay, float rate,
                                std::function<void()> fn) {
  Routines::Invoke(this, name, delay, std::move(fn), rate > 0.0f ? rate : 0.0001f);
}
void Component::CancelInvoke(const std::string& name) { Routines::CancelInvoke(this, name); }
void Component::CancelInvoke() { Routines::CancelAllInvokes(this); }
bool Component::IsInvoking(const std::string& name) const {
  return Routines::IsInvoking(this, name);
}

}  // namespace sv
