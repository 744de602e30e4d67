/*
 * Passes what happens to one body part on to its worm: hits come off the worm's health, and a
 * touch by the astronaut becomes a bite. The part stores no health and reports zero without a
 * worm.
 */
#include "enemies/WormPart.h"

#include "enemies/Worm.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "player/Player.h"

namespace sv {

void WormPart::OnDamaged(float damage) {
  Worm* w = worm.get();
  // Once health reaches zero, hits on other parts must not break the worm again.
  if (!w || !w->IsEnabled() || w->health <= 0) return;
  w->health -= damage;
  if (w->health <= 0) w->ResourceBreak();
}

float WormPart::GetHealth() const {
  return worm ? worm->health : 0.0f;
}
float WormPart::GetMaxHealth() const {
  return worm ? worm->maxHealth : 0.0f;
}

Transform* WormPart::GetTransform() {
  if (IsDestroyPending() || gameObject().IsDestroyPending()) return nullptr;
  return &transform();
}

void WormPart::OnTriggerEnter(Collider& other) {
  Worm* w = worm.get();
  if (!w || !Player::Instance) return;
  if (other.GetComponentInParent<Player>() == Player::Instance) w->HitPlayer();
}

}  // namespace sv
