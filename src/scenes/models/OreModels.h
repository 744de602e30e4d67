#pragma once

#include <string>

#include "scenes/models/Primitives.h"

namespace sv {

// Ore deposits and their mined chunks. The planet spawner stands deposits on the sphere
// with the world's orientation, so a deposit on the far side of a planet is upside down:
// every deposit is a cluster centred near its origin that reads the same any way up, half
// sunk into the ground wherever it lands. Slot 1 is the glow slot (drawn unlit).
class OreModels {
 public:
  // A grey (or black) boulder with a smaller lump on its side. `primary` is the rock.
  static ModelBuilder Boulder(const ModelColours& c, uint32_t seed = 1);
  // Rock with nuggets of the ore (`accent`) breaking through all round it.
  static ModelBuilder Vein(const ModelColours& c, uint32_t seed = 2);
  // Pale ice shards bursting out of a small core.
  static ModelBuilder Shard(const ModelColours& c, uint32_t seed = 3);
  // An ochre lump crusted with yellow (`accent`) patches and small crystals.
  static ModelBuilder Geode(const ModelColours& c, uint32_t seed = 4);
  // Six-sided crystals in every direction from a dark core; tips glow in `accent`.
  static ModelBuilder Crystal(const ModelColours& c, uint32_t seed = 5);

  // What one item of the deposit `kind` ("boulder", "vein", ...) looks like in the hand:
  // `primary` is the item's own colour, `accent` the rock it came from.
  static ModelBuilder Chunk(const std::string& kind, const ModelColours& c);
};

}  // namespace sv
