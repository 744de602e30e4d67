#pragma once

namespace sv {

// What healing items need of the astronaut's health (the health manager implements it and
// sets `Instance` while it lives), so the inventory does not depend on the player module.
class IPlayerHealth {
 public:
  inline static IPlayerHealth* Instance = nullptr;
  virtual ~IPlayerHealth() = default;
  virtual float health() const = 0;
  virtual float maxHealth() const = 0;
  virtual void SetHealth(float value) = 0;
  // The heal flash over the screen and the sparkles round the astronaut.
  virtual void PlayHealEffects() = 0;
};

}  // namespace sv
