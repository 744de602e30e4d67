#include "core/IDamageble.h"

namespace sv {

void IDamageble::AddDamage(float damage) {
  if (IHealthDisplay::Instance) IHealthDisplay::Instance->ShowHealth(this, 1.0f);
  OnDamaged(damage);
}

void DamagebleRef::Reset(IDamageble* thing) {
  // Every damageable thing is also a scene object's component: its life decides ours.
  Object* object = dynamic_cast<Object*>(thing);
  thing_ = object ? thing : nullptr;
  life_.Reset(object);
}

}  // namespace sv
