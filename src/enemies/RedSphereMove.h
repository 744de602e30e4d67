#pragma once

#include <functional>
#include <vector>

#include "core/IDamageble.h"
#include "inventory/Resource.h"
#include "platform/audio/AudioSource.h"

namespace sv {

class LineRenderer;
class NavAgent;
class Planet;
class Renderer;
class Player;
class Spawnable;

// The red sphere: it roams its planet's navigation mesh with the same path agent as the
// astronaut. Every 2 to 3.5 seconds while it is on screen it wanders to a random point or,
// with the astronaut close, chases it at double speed for 3 seconds, and each time throws a
// lightning bolt at something within 5 units: the astronaut (17 damage), else a battery
// (filled to the brim), else a nearby placed object. Mined by the laser (no yield) and hit
// by turrets; bursts at zero health.
class RedSphereMove : public Resource, public IDamageble {
 public:
  static constexpr float kBoltRange = 5.0f;
  static constexpr float kBoltDamage = 17.0f;
  static constexpr float kChaseSeconds = 3.0f;
  static constexpr float kFlickerSeconds = 0.05f;
  static constexpr int kBoltPoints = 10;

  // What a bolt can strike, of what lies in range.
  struct BoltTargets {
    Player* player = nullptr;
    std::vector<Component*> batteries;
    std::vector<Spawnable*> candidates;
  };
  // Batteries are the buildings' business: they say whether a collider belongs to a battery
  // (returning its component) and fill one to the brim.
  struct BatteryHooks {
    std::function<Component*(Collider&)> batteryOf;
    std::function<void(Component&)> refill;
  };
  static BatteryHooks& batteryHooks();

  NavAgent* ai = nullptr;
  NavAgent* aiLerp = nullptr;
  Planet* currentPlanet = nullptr;
  Ref<LineRenderer> line;
  Ref<ParticleSystem> hitParticle;
  Ref<AudioSource> hitSound;
  Ref<Renderer> mainMesh;
  float angryRadius = 6;
  float startSpeed = 0;
  bool isFollow = false;
  Vector3 smoothForward{0, 0, 0};

  // The sphere's content values (the agent's speed, the chase radius).
  void ApplyDef(const SpawnableDef& def) override;

  // What lies within bolt range now, in the order the physics found it.
  BoltTargets FindBoltTargets() const;
  // Throws a bolt at the target the rules pick; false when nothing was in range.
  bool ThrowBolt();
  void PlayLightingBolt(const Vector3& start, const Vector3& end);
  void FollowPlayer(float forTime);
  // Bolts thrown at a target so far (the entrance not counted).
  int boltsThrown() const { return boltsThrown_; }

  void OnDamaged(float damage) override;
  float GetHealth() const override { return health; }
  float GetMaxHealth() const override { return maxHealth; }
  Transform* GetTransform() override;

  void Start() override;
  void Update() override;

 protected:
  void OnAwake() override;
  void OnConnectedPlayer(IMiningPlayer* player) override;
  void OnResourceBreak() override;

 private:
  bool Visible() const;
  void ChooseMove();
  Routine MovingCycle();
  Routine Chase(float forTime);
  Routine Bolt(Vector3 start, Vector3 end);
  void ShapeBolt(const Vector3& start, const Vector3& end);
  int boltsThrown_ = 0;
};

}  // namespace sv
