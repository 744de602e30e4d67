#pragma once

#include <functional>
#include <optional>

#include "platform/math/Math.h"

namespace sv {

// The tap contract of world objects (ore, buildings, loot boxes). The planet view finds the
// tapped object's component of this type, calls OnClick at once, and sends the player there
// when CanWalk is true, running OnDestinatedEvent's action on arrival.
class IObjectClickable {
 public:
  virtual ~IObjectClickable() = default;
  virtual void OnClick() = 0;
  virtual bool CanWalk() = 0;
  // An empty function means "no arrival action".
  virtual std::function<void()> OnDestinatedEvent() = 0;

  // How far from its middle the object covers the ground, as the planet view measured it for
  // an arrival, with the pose it stood in then: a tap measures again only once the object has
  // moved (a ship landed elsewhere) or its volumes changed (ForgetFootprint).
  struct Footprint {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    float radius = 0;
  };
  std::optional<Footprint> footprint;
  void ForgetFootprint() { footprint.reset(); }
};

}  // namespace sv
