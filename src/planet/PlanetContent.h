#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "planet/PlanetSettings.h"

namespace sv {

struct PlanetDef;

// The generator's settings from a planet of the content files, field by field, colours by
// name.
PlanetSettings ToPlanetSettings(const PlanetDef& def);

// The fingerprint of that planet generated from `worldSeed` (see PlanetHash).
uint64_t PlanetHash(const PlanetDef& def, int32_t worldSeed);

// One line "planet <planetID> <hash>" per planet, in list order, the hash as 16 hex digits:
// what `starvane --headless --planet-hash SEED` prints.
std::vector<std::string> PlanetHashLines(const std::vector<PlanetDef>& planets, int32_t worldSeed);

}  // namespace sv
