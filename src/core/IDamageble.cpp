#include "core/IDamageble.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace sv {

void IDamageble::AddDamage(float damage) {
  if (IHealthDisplay::Instance) IHealthDisplay::Instance->ShowHealth(this, 1.0f);
  OnDamaged(damage);
}

Vector3 BodyCentre(const GameObject& object) {
  if (const Collider* volume = object.GetComponent<Collider>())
    return (volume->boundsMin() + volume->boundsMax()) * 0.5f;
  return object.transform().position();
}

void DamagebleRef::Reset(IDamageble* thing) {
  // Every damageable thing is also a scene object's component: its life decides ours.
  Object* object = dynamic_cast<Object*>(thing);
  thing_ = object ? thing : nullptr;
  life_.Reset(object);
}

}  // namespace sv
