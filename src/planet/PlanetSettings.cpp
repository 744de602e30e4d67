/*
 * Tests each rule independently and gathers the failures, so one call reports several broken
 * settings together instead of stopping at the first.
 */
#include "planet/PlanetSettings.h"

#include <cmath>

#include <fmt/format.h>

namespace sv {

std::vector<std::string> ValidatePlanetSettings(const PlanetSettings& s,
                                                std::string_view planetName) {
  std::vector<std::string> errors;
  const std::string who = planetName.empty() ? fmt::format("planet {}", s.planetID)
                                             : fmt::format("planet \"{}\"", planetName);
  // Zero is valid and leaves the 20-face icosahedron undivided.
  if (s.IcosphereSubdivisions < 0 ||
      s.IcosphereSubdivisions > PlanetSettings::kMaxIcosphereSubdivisions) {
    errors.push_back(fmt::format("{}: IcosphereSubdivisions {} is outside 0..{}", who,
                                 s.IcosphereSubdivisions,
                                 PlanetSettings::kMaxIcosphereSubdivisions));
  }
  // NaN compares false with everything, so `<= 0` alone would let it through, as it would positive
  // infinity.
  if (!std::isfinite(s.Radius) || s.Radius <= 0) {
    errors.push_back(fmt::format("{}: Radius {} must be a positive number", who, s.Radius));
  }
  // Entries are reported by zero-based position; Count and Chance are not checked here.
  for (size_t i = 0; i < s.spawnableObjects.size(); ++i) {
    if (s.spawnableObjects[i].Object.empty()) {
      errors.push_back(fmt::format("{}: spawnableObjects[{}] names no Object", who, i));
    }
  }
  return errors;
}

}  // namespace sv
