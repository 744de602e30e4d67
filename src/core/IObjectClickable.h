#pragma once

#include <functional>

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
};

}  // namespace sv
