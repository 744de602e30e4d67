#pragma once

#include <cstdint>

#include "planet/PlanetSettings.h"

namespace sv {

struct PlanetDef;

// The generator's settings from a planet of the content files, field by field, colours by
// name.
PlanetSettings ToPlanetSettings(const PlanetDef& def);

// The fingerprint of that planet generated from `worldSeed` (see PlanetHash).
uint64_t PlanetHash(const PlanetDef& def, int32_t worldSeed);

}  // namespace sv
