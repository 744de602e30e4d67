#pragma once

#include "scenes/models/Primitives.h"

namespace sv {

// The enemies' bodies. The worm's behaviour strings segments behind its head at run time;
// `WormHead` and `WormSegment` are the parts, `Worm` the head with a short tail for the
// template and its icon. Slot 1 is the glow slot (drawn unlit).
class EnemyModels {
 public:
  // Facing +z, about 1.1 across. `accent` is the inside of the mouth and the teeth.
  static ModelBuilder WormHead(const ModelColours& c);
  // A ridged body ring about 0.9 across, lying along z.
  static ModelBuilder WormSegment(const ModelColours& c, float scale = 1.0f);
  static ModelBuilder Worm(const ModelColours& c);
  // A red orb about 1.2 across with a glowing (`accent`) belt and prongs.
  static ModelBuilder Sphere(const ModelColours& c);
};

}  // namespace sv
