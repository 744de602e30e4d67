#pragma once

#include <vector>

#include "core/IDamageble.h"
#include "inventory/OreResource.h"
#include "platform/audio/AudioSource.h"

namespace sv {

class Planet;

// The burrowing worm: a chain of parts whose head flies in straight lines between points 3
// units above its planet's ground, diving through the surface (with a spray of dirt) and
// out again, the rest following like a snake. On each arrival it may turn to chase the
// astronaut (one draw in ten); touching the astronaut bites. Mined by the laser like ore,
// it yields its deposit's item; at zero health it bursts and is gone (the planet's spawner
// makes another).
class Worm : public OreResource, public IDamageble {
 public:
  static constexpr float kHover = 3.0f;  // height of its points over the ground
  static constexpr float kArrival = 1.0f;
  static constexpr float kChaseChance = 0.1f;
  static constexpr float kBite = 5.0f;
  static constexpr float kBiteCooldown = 0.2f;  // seconds of game time

  // Head first; at least two. Children of the worm, so they live exactly as long as it.
  std::vector<Transform*> wormParts;
  float speed = 5;
  float turnSpeed = 5;
  float distanceBetweenParts = 1;
  Vector3 destination{0, 0, 0};
  Ref<ParticleSystem> holeParticle;
  Ref<AudioSource> holeSound;
  Planet* currentPlanet = nullptr;
  Vector3 directionToDestination{0, 0, 0};
  bool followPlayer = false;
  bool cooldown = false;

  void SetDestination(const Vector3& newDestination) { destination = newDestination; }
  void HitPlayer();
  // Worm values of its content entry (parts are built by the template).
  void ApplyDef(const SpawnableDef& def) override;

  // IDamageble, for whatever hits the worm as a whole.
  void OnDamaged(float damage) override;
  float GetHealth() const override { return health; }
  float GetMaxHealth() const override { return maxHealth; }
  Transform* GetTransform() override;

  void Start() override;
  void Update() override;

 protected:
  Vector3 TargetPostion() const override;
  void OnResourceBreak() override;

 private:
  void MoveWorm();
  void Arrive();
  void PickPoint(bool onArrival);
  // The astronaut can be chased: alive, on foot and on this planet.
  bool PlayerHere() const;
  Routine Cooldown();
};

}  // namespace sv
