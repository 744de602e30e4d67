#pragma once

#include <optional>
#include <string>

#include "platform/math/Math.h"

namespace sv {

// Builds a building: its cost got first (mined, crafted), then the building menu, its slot,
// taps on the ground where it should stand until the preview may stand, and build.
class Placement {
 public:
  static void Build(const std::string& name);
  // True when a source and a battery stand on the astronaut's planet.
  static bool PowerStandsHere();

 private:
  // Where a new building of this kind should stand (near it), if anywhere in particular.
  static std::optional<Vector3> AnchorFor(const std::string& name);
};

}  // namespace sv
