/*
 * Drives a turret frame by frame: OnUpdate tracks whether the batteries can pay, counts up to the
 * next search, and then turns the gun. FindTarget picks the target, Shoot harms it and charges the
 * energy, and ShowShot shows the hit as a coroutine that outlives the call. These steps share
 * currentTarget and canShot, and Aim runs last so that a newly found target is followed in the
 * same frame.
 */
#include "buildings/TurretBuilding.h"

#include "planet/Planet.h"
#include "platform/effects/FeedbackPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace sv {
namespace {

Vector3 UnitOrZero(const Vector3& v) {
  const float length = glm::length(v);
  return length < 0.00001f ? Vector3(0) : v / length;
}

}  // namespace

Vector3 TurretBuilding::AimDirection(const Vector3& centre, const Vector3& gun,
                                     const Vector3& target) {
  // With the centre at the origin, a gun at (0, 10, 0) and a target at (3, 10, 0), u is (0, -1, 0)
  // and the double cross product keeps only the sideways part of v, (-1, 0, 0) once scaled. That
  // points away from the target, so the sign is flipped to give (1, 0, 0).
  const Vector3 u = UnitOrZero(centre - gun);
  const Vector3 v = UnitOrZero(centre - target);
  if (glm::length(u) == 0) return Vector3(0);
  Vector3 d = UnitOrZero(glm::cross(u, glm::cross(v, u)));
  d = UnitOrZero(d - u * glm::dot(d, u));
  return -d;
}

IDamageble* TurretBuilding::FindTarget() const {
  const Vector3 at = transform().position();
  IDamageble* best = nullptr;
  float bestDistance = 0;
  for (Collider* c : Physics::OverlapSphere(at, searchRadius, resourceLayer)) {
    auto* thing = c->gameObject().GetComponent<IDamageble>();
    // Shoot uses the transform without a check, so a thing without one must not be chosen.
    if (!thing || !thing->GetTransform()) continue;
    const float d = glm::distance(c->gameObject().transform().position(), at);
    if (!best || d < bestDistance) {
      best = thing;
      bestDistance = d;
    }
  }
  return best;
}

void TurretBuilding::OnUpdate() {
  if (!canShot && GetEnergyCount() >= shotEnergyCost) canShot = true;
  if (timerFindTargetDelay < findTargetDelay) {
    timerFindTargetDelay += Time::deltaTime();
  } else if (canShot) {
    timerFindTargetDelay = 0;
    currentTarget.Reset(FindTarget());
    if (IDamageble* target = currentTarget.get()) {
      // canShot may date from a fuller battery, so the energy is counted again: at a cost of 5
      // with 3 units left, the turret clicks and clears canShot.
      if (GetEnergyCount() >= shotEnergyCost) {
        Shoot(*target);
      } else {
        if (AudioSource* dry = dryShotSound.get()) dry->Play();
        ++dryShots_;
        canShot = false;
      }
    }
  } else {
    currentTarget.Reset();
  }
  Aim();
}

void TurretBuilding::Shoot(IDamageble& target) {
  ++shotsFired_;
  if (FeedbackPlayer* anim = shotAnim.get()) anim->Play();
  const Vector3 from = muzzle ? muzzle->position() : transform().position();
  // Taken before the damage is dealt, while the target is sure to be there.
  const Vector3 to = BodyCentre(target.GetTransform()->gameObject());
  StartCoroutine(ShowShot(from, to));
  target.AddDamage(damage);
  PayEnergy(shotEnergyCost);
}

Routine TurretBuilding::ShowShot(Vector3 from, Vector3 to) {
  if (ParticleSystem* flash = muzzleFlash.get()) flash->Play();
  if (ParticleSystem* sparks = hitParticle.get()) {
    sparks->transform().SetPosition(to);
    sparks->Play();
  }
  if (AudioSource* sound = shotSound.get()) sound->Play();
  if (LineRenderer* tracer = shotLine.get()) {
    tracer->SetPositionCount(2);
    tracer->SetPosition(0, from);
    tracer->SetPosition(1, to);
    tracer->SetEnabled(true);
  }
  co_await Seconds{0.12f};
  // The line may have gone during the wait, so it is looked up again.
  if (LineRenderer* tracer = shotLine.get()) tracer->SetEnabled(false);
}

void TurretBuilding::Aim() {
  IDamageble* target = currentTarget.get();
  if (!target) return;
  Transform* at = target->GetTransform();
  if (!at) {
    currentTarget.Reset();
    return;
  }
  Transform* gun = turretTransform;
  if (!gun) return;
  const Vector3 centre = currentPlanet ? currentPlanet->transform().position() : Vector3(0);
  const Vector3 look = AimDirection(centre, gun->position(), at->position());
  // Straight above or through the planet's centre: no way to turn, the gun stays put.
  if (glm::length(look) == 0) return;
  const Quaternion wanted = Quat::LookRotation(look, transform().up());
  // A frame of 1/70 s gives 0.5, half of the remaining turn.
  gun->SetRotation(Quat::Slerp(gun->rotation(), wanted, Time::deltaTime() * kAimRate));
}

}  // namespace sv
