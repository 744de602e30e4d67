#pragma once

#include <vector>

#include "core/IPlayerHealth.h"
#include "inventory/InventoryItemData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

class GameObject;
class Slider;
class Text;

// The astronaut's health: a bar with a percentage, a camera shake when it drops, death at
// zero (the astronaut vanishes, the death screen comes up) and the two ways back: a free
// respawn at the respawn point that costs half of every stack, or a respawn on the spot after
// a rewarded ad.
class HealthManager : public Component, public IPlayerHealth {
 public:
  static inline HealthManager* Instance = nullptr;
  static constexpr float kShakeSeconds = 0.5f;
  static constexpr float kShakePower = 5.0f;

  // Scene-wired.
  Ref<Slider> healthSlider;
  Ref<Text> healthText;
  Ref<GameObject> deathScreen;
  // The death screen's ad button: shown only while a rewarded ad can be shown.
  Ref<GameObject> adButton;

  float maxHealth() const override { return maxHealth_; }
  // Configuration, before the first frame.
  void SetMaxHealth(float value) { maxHealth_ = value > 0 ? value : 1.0f; }
  float health() const override { return health_; }
  // Ignored while the astronaut is dead; a drop shakes the camera; capped at maxHealth; at
  // zero or below the astronaut dies.
  void SetHealth(float value) override;
  void PlayHealEffects() override;

  // The stacks the last free respawn took, for inspection.
  std::vector<InventoryItemData> testData;

  // The death screen's buttons. Each does nothing unless the astronaut is dead, so a second
  // press or a late ad callback cannot respawn (or halve the inventory) twice.
  void RespawnFree();
  void RespawnForAd();
  // Called by the player once it is back: full health, death screen away.
  void OnRespawned();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static bool PlayerDead();
  void Die();
  void Refresh();
  float maxHealth_ = 100.0f;
  float health_ = 100.0f;
  bool set_ = false;  // someone (the save game) set the health before the first frame
};

}  // namespace sv
