#pragma once

#include "scenes/models/Primitives.h"

namespace sv {

// Loot crates, props and landmarks. Crates are topped up by the planet spawner with the
// world's orientation, so the crate lies tumbled about its centre and reads any way up.
// Props and landmarks are placed turned to the surface: they stand on their origin with +y
// up and reach 0.05 into the ground. Slot 1 is the glow slot (drawn unlit).
class PropModels {
 public:
  // `primary` the boards, `accent` the straps and corner fittings.
  static ModelBuilder Crate(const ModelColours& c);
  // A tall ice spike with smaller ones at its foot.
  static ModelBuilder Spire(const ModelColours& c);
  // A volcanic vent: a dark cone with a glowing mouth and stones round it.
  static ModelBuilder Vent(const ModelColours& c);
  // A crashed probe: hull tilted into the ground, a bent panel, debris.
  static ModelBuilder Wreck(const ModelColours& c);
  // A relay mast with a dish and blinking (glowing) lights.
  static ModelBuilder Relay(const ModelColours& c);
  // A dark tapering obelisk with glowing bands.
  static ModelBuilder Obelisk(const ModelColours& c);
};

}  // namespace sv
