#pragma once

#include <cstdint>

#include "planet/PlanetSettings.h"

namespace sv {

class PlanetSurface;

// A 64-bit fingerprint of a generated surface: every vertex position, every triangle's
// indices, colour and texture coordinates in `MeshTriangles` order, and the walkable set as
// positions in that list, in set order. Floats enter by their bits, so any change in any draw
// or any rounding shows.
uint64_t HashPlanetSurface(const PlanetSurface& surface);

// Generates one planet headless, through the same steps as in play, from the world seed
// (the planet adds its `planetID`), and returns its fingerprint. Objects placed during
// generation make their draws and cut their holes; no scene objects are made.
uint64_t PlanetHash(const PlanetSettings& settings, int32_t worldSeed);

}  // namespace sv
