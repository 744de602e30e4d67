#pragma once

#include <memory>

namespace sv {

// Base of scene objects and components: a liveness token that weak references watch, so
// code holding a reference can tell that the object behind it has been destroyed.
class Object {
 public:
  Object() : life_(std::make_shared<char>(1)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // True from the Destroy call until the object is gone at the end of the frame.
  bool IsDestroyPending() const { return destroyPending_; }
  // True once OnDestroy has run; the memory goes at the end of the frame.
  bool IsDead() const { return dead_; }
  std::weak_ptr<char> LifeToken() const { return life_; }

 protected:
  friend class SceneObjects;
  bool destroyPending_ = false;
  bool dead_ = false;

 private:
  std::shared_ptr<char> life_;
};

// A reference that turns null once its object has been destroyed, like the engine's
// "fake null" that game code relies on when a target dies under it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) { Reset(object); }

  void Reset(T* object = nullptr) {
    ptr_ = object;
    life_ = object ? object->LifeToken() : std::weak_ptr<char>();
  }
  T* get() const { return (ptr_ && !life_.expired() && !ptr_->IsDead()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace sv
