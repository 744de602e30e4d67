#pragma once

#include "core/IDamageble.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

class Worm;

// One body part of a worm, with its trigger volume: what turrets hit and what bites.
class WormPart : public Component, public IDamageble {
 public:
  Ref<Worm> worm;

  void OnDamaged(float damage) override;
  float GetHealth() const override;
  float GetMaxHealth() const override;
  Transform* GetTransform() override;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace sv
