#pragma once

#include <functional>

#include "core/IMiningPlayer.h"
#include "core/IObjectClickable.h"
#include "content/SpawnableDef.h"
#include "core/Sounds.h"
#include "planet/Spawnable.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"

namespace sv {

// A mineable object on a planet: the player's laser takes one unit of health a second while
// the player is connected; at zero it breaks (particles, sound, model hidden) and comes back
// whole 30 seconds later. Ore deposits and both enemies build on it through the hooks.
class Resource : public Component, public IObjectClickable {
 public:
  static constexpr float kMineInterval = 1.0f;       // seconds of game time per step
  static constexpr float kRespawnDelay = 30.0f;      // seconds of game time
  static constexpr float kBreakSoundDistance = 20.0f;

  // Template references.
  Ref<Collider> trigger;  // optional: what makes it tappable; off while broken
  Ref<ParticleSystem> breakParticle;
  Ref<GameObject> model;
  float maxHealth = 1.0f;
  Sounds breakSound = Sounds::rockBroke;

  float health = 0.0f;
  Ref<Spawnable> spawnable;
  // The player last connected; kept after it disconnects.
  IMiningPlayer* currentPlayer = nullptr;

  bool IsEnabled() const { return isEnabled_; }

  // Tap contract: a tap makes this the player's mining target; arrival does nothing.
  void OnClick() override;
  bool CanWalk() override { return false; }
  std::function<void()> OnDestinatedEvent() override;

  // Where the player walks to and aims: 0.2 above the ground below the object.
  Vector3 GetTargetPosition() const;
  float GetResourceFillAmount() const;

  // Called by the player within 4 units of the target point / at 4 or more.
  void ConnectPlayer(IMiningPlayer* player);
  void DisconnectPlayer();

  // The configured values of a spawnable's template: health and break sound.
  virtual void ApplyDef(const SpawnableDef& def);

  void MineResource();
  void ResourceBreak();
  void ResourceRespawn();

  void Awake() override;
  // A resource that goes while being mined (its scene unloads, it is destroyed) lets go of
  // the player first, so its looping sound and stream stop with it.
  void OnDisable() override;

 protected:
  IMiningPlayer* LivePlayer() const;
  virtual void OnAwake() {}
  virtual Vector3 TargetPostion() const;
  virtual Vector3 TargetNormal() const;
  virtual void OnConnectedPlayer(IMiningPlayer* player) {}
  virtual void OnDisconnectedPlayer(IMiningPlayer* player) {}
  virtual void OnMineResource() {}
  virtual void OnResourceBreak();
  // For things that do not come back (the enemies): the break effect is let go and played
  // at `at`, then the whole object is destroyed.
  void Burst(const Vector3& at);

 private:
  Routine Collecting();
  bool isEnabled_ = true;
  bool connected_ = false;
  RoutineHandle collecting_;
};

}  // namespace sv
