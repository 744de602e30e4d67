#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace sv {

// A named colour of a planet's palette; terrain looks colours up by name.
struct ColorSetting {
  std::string name;
  sv::Color color{0, 0, 0, 0};
};

// An object the generator places during generation: `Count` tries, each placing one copy with
// probability `Chance`; `AffectNavmesh` objects cut a hole into the walkable surface.
struct SpawnableObjects {
  std::string Object;  // the spawnable's ID, which is also its template's name
  int Count = 0;
  float Chance = 0;
  bool AffectNavmesh = false;
};

// Everything configured on a planet's generator, in the order the content declares it. Sizes
// and heights are in units of the planet's radius. A fresh record is all zero and empty, as a
// freshly made generator is; the real values come from the planet content.
struct PlanetSettings {
  // The midpoint cache packs two vertex indices below 65536 into one key; six levels
  // (40,962 vertices) is the most that fits.
  static constexpr int kMaxIcosphereSubdivisions = 6;

  float Radius = 0;
  int IcosphereSubdivisions = 0;
  bool SmoothNormals = false;
  bool Rotate = false;
  float TurnSpeed = 0;
  std::vector<ColorSetting> Colors;
  int planetID = 0;
  std::vector<SpawnableObjects> spawnableObjects;
  bool DrawShore = false;
  float MinShoreWidth = 0;
  float MaxShoreWidth = 0;
  int MaxAmountOfContinents = 0;
  float ContinentsMinSize = 0;
  float ContinentsMaxSize = 0;
  float MinLandExtrusionHeight = 0;
  float MaxLandExtrusionHeight = 0;
  // A float on purpose: the mountain count is the number of integers below it (2.5 gives 3).
  float MaxAmountOfMountains = 0;
  float MountainBaseSize = 0;
  float MinMountainHeight = 0;
  float MaxMountainHeight = 0;
  float MinBumpFactor = 0;
  float MaxBumpFactor = 0;
};

// Problems that would make a planet unbuildable, one message each, naming the planet (its
// name key if given, else its number), the field and the value. Empty when the settings are
// usable. Content loading reports these; the generator guards against the same values.
std::vector<std::string> ValidatePlanetSettings(const PlanetSettings& settings,
                                                std::string_view planetName = {});

}  // namespace sv
