#pragma once

#include <vector>

#include "core/IDamageble.h"
#include "platform/scene/Component.h"
#include "platform/scene/Templates.h"

namespace sv {

// The small health bars that float over damaged things near the astronaut. Each hit adds
// a second to its thing's bar; a bar whose thing is gone goes the next frame.
class HealthDisplay : public Component, public IHealthDisplay {
 public:
  static inline HealthDisplay* Instance = nullptr;
  static constexpr float kRange = 20.0f;

  Prefab barTemplate;  // carries a HealthDisplayUnit

  void ShowHealth(IDamageble* thing, float seconds) override;
  // Seconds left on `thing`'s bar; negative when it has none.
  float SecondsLeft(const IDamageble* thing) const;
  int BarCount() const { return static_cast<int>(healthDisplaying_.size()); }

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Entry {
    DamagebleRef thing;
    float seconds = 0;
  };
  Entry* Find(const IDamageble* thing);
  void Remove(const IDamageble* thing);
  Routine ShowBar(DamagebleRef thing);
  std::vector<Entry> healthDisplaying_;
};

}  // namespace sv
