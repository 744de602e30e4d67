/*
 * Carries planet definitions from the content files into the generator's settings and fingerprints
 * the surfaces they produce. The hash functions here go through ToPlanetSettings, so a field it
 * leaves out cannot affect the hash.
 */
#include "planet/PlanetContent.h"

#include <fmt/format.h>

#include "content/PlanetDef.h"
#include "planet/PlanetHash.h"

namespace sv {

// A field added to both structs must be copied here too, or it silently keeps the default from
// PlanetSettings.
PlanetSettings ToPlanetSettings(const PlanetDef& d) {
  PlanetSettings s;
  s.Radius = d.Radius;
  s.IcosphereSubdivisions = d.IcosphereSubdivisions;
  s.SmoothNormals = d.SmoothNormals;
  s.Rotate = d.Rotate;
  s.TurnSpeed = d.TurnSpeed;
  for (const ColorSettingDef& c : d.Colors) s.Colors.push_back({c.name, c.color});
  s.planetID = d.planetID;
  // Filled by position, so the order must match the members of the settings' entry type.
  for (const SpawnableObjectsDef& o : d.spawnableObjects)
    s.spawnableObjects.push_back({o.Object, o.Count, o.Chance, o.AffectNavmesh});
  s.DrawShore = d.DrawShore;
  s.MinShoreWidth = d.MinShoreWidth;
  s.MaxShoreWidth = d.MaxShoreWidth;
  s.MaxAmountOfContinents = d.MaxAmountOfContinents;
  s.ContinentsMinSize = d.ContinentsMinSize;
  s.ContinentsMaxSize = d.ContinentsMaxSize;
  s.MinLandExtrusionHeight = d.MinLandExtrusionHeight;
  s.MaxLandExtrusionHeight = d.MaxLandExtrusionHeight;
  s.MaxAmountOfMountains = d.MaxAmountOfMountains;
  s.MountainBaseSize = d.MountainBaseSize;
  s.MinMountainHeight = d.MinMountainHeight;
  s.MaxMountainHeight = d.MaxMountainHeight;
  s.MinBumpFactor = d.MinBumpFactor;
  s.MaxBumpFactor = d.MaxBumpFactor;
  return s;
}

// The converted argument selects the overload taking PlanetSettings, not this one again.
uint64_t PlanetHash(const PlanetDef& def, int32_t worldSeed) {
  return PlanetHash(ToPlanetSettings(def), worldSeed);
}

// Each planet is generated in full, one after another. For planetID 3 and hash 0xab the line is
// "planet 3 00000000000000ab".
std::vector<std::string> PlanetHashLines(const std::vector<PlanetDef>& planets, int32_t worldSeed) {
  std::vector<std::string> lines;
  lines.reserve(planets.size());
  for (const PlanetDef& def : planets)
    lines.push_back(fmt::format("planet {} {:016x}", def.planetID, PlanetHash(def, worldSeed)));
  return lines;
}

}  // namespace sv
