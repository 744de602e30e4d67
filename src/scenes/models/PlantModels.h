#pragma once

#include "scenes/models/Primitives.h"

namespace sv {

// Plants stand on their origin with +y up. `primary` is the green, `accent` the trunk (tree)
// or the flowers (cactus).
class PlantModels {
 public:
  static ModelBuilder Tree(const ModelColours& c);
  static ModelBuilder Cactus(const ModelColours& c);
};

}  // namespace sv
