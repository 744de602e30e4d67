#pragma once

#include "buildings/ElectricityBase.h"
#include "core/IDamageble.h"
#include "platform/audio/AudioSource.h"

namespace sv {

class FeedbackPlayer;

// A powered defence: once every `findTargetDelay` seconds, if its batteries can pay for a
// shot, it picks the nearest damageable thing in range and hits it at once, paying
// `shotEnergyCost`. Between shots the gun keeps turning toward the target in the plane
// tangent to the planet. A shot it cannot pay for clicks dry, and it waits until the
// batteries hold a shot's worth again.
class TurretBuilding : public ElectricityBase {
 public:
  static constexpr float kAimRate = 35.0f;  // per second, of the remaining turn

  // Authored on the template.
  Transform* turretTransform = nullptr;  // the gun (a child): it turns about the turret's up
  float searchRadius = 10;
  int resourceLayer = -1;  // layer mask of what the range test sees
  float findTargetDelay = 1;
  Vector3 lookOffset{0, 0, 0};
  Ref<FeedbackPlayer> shotAnim;
  float damage = 0;
  int32_t shotEnergyCost = 0;
  Ref<AudioSource> dryShotSound;
  // What a shot shows: a tracer from the muzzle to the target, a flash at the muzzle and
  // sparks where it hits, with its sound.
  Transform* muzzle = nullptr;
  Ref<LineRenderer> shotLine;
  Ref<ParticleSystem> muzzleFlash;
  Ref<ParticleSystem> hitParticle;
  Ref<AudioSource> shotSound;

  float timerFindTargetDelay = 0;
  DamagebleRef currentTarget;
  bool canShot = false;

  // The nearest damageable thing within range (the first found wins a tie), or none.
  IDamageble* FindTarget() const;
  // Where the gun looks for a target at `target`, from a gun at `gun` on a planet centred
  // at `centre`: along the ground toward the target, turned about the turret's up only.
  // Zero when there is no such direction (straight above, or through the centre).
  static Vector3 AimDirection(const Vector3& centre, const Vector3& gun, const Vector3& target);
  int shotsFired() const { return shotsFired_; }
  int dryShots() const { return dryShots_; }

  void OnUpdate() override;

 private:
  void Shoot(IDamageble& target);
  void Aim();
  Routine ShowShot(Vector3 from, Vector3 to);
  int shotsFired_ = 0;
  int dryShots_ = 0;
};

}  // namespace sv
