#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Object.h"

namespace sv {

class GameObject;
class IDamageble;
class Transform;

// Whatever shows the small floating health bars over damaged things (the gameplay
// interface's HealthDisplay sets it while it lives). Kept here so that damage dealers and
// the enemies need not know the interface.
class IHealthDisplay {
 public:
  inline static IHealthDisplay* Instance = nullptr;
  virtual ~IHealthDisplay() = default;
  // Shows `thing`'s bar for `seconds` more.
  virtual void ShowHealth(IDamageble* thing, float seconds) = 0;
};

// The damage contract of things that can be shot or bitten (the worm's parts, the red
// sphere). Implementers are components; hold them through DamagebleRef.
class IDamageble {
 public:
  virtual ~IDamageble() = default;
  virtual void OnDamaged(float damage) = 0;
  virtual float GetHealth() const = 0;
  virtual float GetMaxHealth() const = 0;
  // What damage dealers call: the thing's bar stays up one more second, then the damage.
  void AddDamage(float damage);
  // The transform the bar hangs on; null once the thing is gone.
  virtual Transform* GetTransform() = 0;
};

// The middle of what is drawn of a scene object: its first volume's centre, or its position
// when it has none. Where bolts and shots are seen to strike.
Vector3 BodyCentre(const GameObject& object);

// A reference to a damageable thing that turns null when the object behind it dies, so a
// target that was destroyed is never touched.
class DamagebleRef {
 public:
  DamagebleRef() = default;
  DamagebleRef(IDamageble* thing) { Reset(thing); }
  void Reset(IDamageble* thing = nullptr);
  IDamageble* get() const { return life_ ? thing_ : nullptr; }
  IDamageble* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const IDamageble* other) const { return get() == other; }

 private:
  IDamageble* thing_ = nullptr;
  Ref<Object> life_;
};

}  // namespace sv
