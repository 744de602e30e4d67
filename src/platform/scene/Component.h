#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

namespace sv {

class GameObject;
class Transform;
class Collider;

// Behaviour attached to a scene object. The engine calls, in this order:
//   Awake      once, when the object is first active (at AddComponent if it already is);
//   OnEnable   each time the component becomes enabled on an active object;
//   Start      once, before the component's first Update;
//   Update / LateUpdate   every frame while enabled and active;
//   OnDisable  when disabled, deactivated or destroyed;
//   OnDestroy  once, when destroyed (at the end of the frame of the Destroy call);
// and OnApplicationFocus(false) when the app loses focus, OnApplicationQuit on quit.
// Build objects inactive, set their fields, then activate them, so Awake sees the fields.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Timed routines die with the component and when its object is deactivated.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Named delayed calls on the game clock.
  void Invoke(const std::string& name, float delay, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  // Lifecycle, called by the engine.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool hasFocus) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  // False for kinds with no Start, Update or LateUpdate (mesh holders, renderers, colliders):
  // the frame loop passes over them, and over objects made only of them, which is most
  // objects of a scene (model parts, wire lines). A kind that derives from one of them and
  // needs those calls turns it back on.
  bool wantsFrameCalls() const { return frameCalls_; }

 protected:
  void SetFrameCalls(bool wanted) { frameCalls_ = wanted; }

 private:
  friend class GameObject;
  friend class SceneObjects;
  friend class FrameLoop;
  // Brings Awake/OnEnable/OnDisable in line with the object's state.
  void SyncLifecycle();
  void RunStartIfNeeded();

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;
  bool destroyed_ = false;
  bool frameCalls_ = true;
};

}  // namespace sv

// Member templates that need GameObject are defined at the end of GameObject.h.
#include "platform/scene/GameObject.h"
