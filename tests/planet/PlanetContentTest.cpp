/*
 * Checks the step from planet content to generator settings. One test loads the shipped content,
 * converts each definition, compares selected fields, then validates and hashes the result. The
 * other feeds hand-made settings to ValidatePlanetSettings and compares complete error lists, so
 * the wording is pinned too.
 */
#include "planet/PlanetContent.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "content/ContentDatabase.h"
#include "planet/PlanetHash.h"

namespace sv {
namespace {

// The shipped planets map onto generator settings that generate: every field by its name,
// colours by name, placed objects in order; the settings pass validation; two generations of
// each planet agree.
TEST(PlanetContent, ShippedPlanetsMapAndGenerate) {
  ContentDatabase db;
  const ContentErrors errors = db.Load(SV_ASSET_DIR);
  ASSERT_TRUE(errors.empty());
  // An empty list would let the loop pass without checking anything and leave lines[0] below out
  // of range.
  ASSERT_FALSE(db.Planets().empty());
  for (const PlanetDef& def : db.Planets()) {
    const PlanetSettings s = ToPlanetSettings(def);
    EXPECT_EQ(s.planetID, def.planetID);
    EXPECT_EQ(s.Radius, def.Radius);
    EXPECT_EQ(s.IcosphereSubdivisions, def.IcosphereSubdivisions);
    EXPECT_EQ(s.MaxAmountOfMountains, def.MaxAmountOfMountains);
    EXPECT_EQ(s.MaxBumpFactor, def.MaxBumpFactor);
    // A size mismatch ends the test here, because the loop reads def.Colors at the same index.
    ASSERT_EQ(s.Colors.size(), def.Colors.size());
    for (size_t i = 0; i < s.Colors.size(); ++i) {
      EXPECT_EQ(s.Colors[i].name, def.Colors[i].name);
      EXPECT_EQ(s.Colors[i].color, def.Colors[i].color);
    }
    ASSERT_EQ(s.spawnableObjects.size(), def.spawnableObjects.size());
    for (size_t i = 0; i < s.spawnableObjects.size(); ++i) {
      EXPECT_EQ(s.spawnableObjects[i].Object, def.spawnableObjects[i].Object);
      EXPECT_EQ(s.spawnableObjects[i].Count, def.spawnableObjects[i].Count);
      EXPECT_EQ(s.spawnableObjects[i].AffectNavmesh, def.spawnableObjects[i].AffectNavmesh);
    }
    EXPECT_TRUE(ValidatePlanetSettings(s, def.planetName).empty()) << def.planetName;
    EXPECT_EQ(PlanetHash(def, 9), PlanetHash(def, 9)) << def.planetName;
  }
  const std::vector<std::string> lines = PlanetHashLines(db.Planets(), 9);
  ASSERT_EQ(lines.size(), db.Planets().size());
  // The hash is padded to sixteen hex digits: 0x2a would read 000000000000002a.
  EXPECT_EQ(lines[0], fmt::format("planet {} {:016x}", db.Planets()[0].planetID,
                                  PlanetHash(db.Planets()[0], 9)));
}

TEST(PlanetContent, ValidationNamesThePlanetFieldAndValue) {
  struct Case {
    int subdivisions;
    float radius;
    const char* name;
    std::vector<std::string> errors;
  };
  // 6 and 0 are the accepted ends, 7 and -1 the first values outside. With an empty name the
  // message falls back to the number, so the -1 case reads "planet 3" from the planetID set below.
  const Case cases[] = {
      {6, 20, "p_dune", {}},
      {0, 20, "", {}},
      {7, 20, "p_dune", {"planet \"p_dune\": IcosphereSubdivisions 7 is outside 0..6"}},
      {-1, 20, "", {"planet 3: IcosphereSubdivisions -1 is outside 0..6"}},
      {4, 0, "p_ember", {"planet \"p_ember\": Radius 0 must be a positive number"}},
  };
  for (const Case& c : cases) {
    PlanetSettings s;
    s.planetID = 3;
    s.IcosphereSubdivisions = c.subdivisions;
    s.Radius = c.radius;
    EXPECT_EQ(ValidatePlanetSettings(s, c.name), c.errors) << c.subdivisions << " " << c.radius;
  }
  // No name is passed and planetID is not set, so the message says planet 0. Radius is valid to
  // leave the empty Object as the one expected error.
  PlanetSettings unnamed;
  unnamed.Radius = 1;
  unnamed.spawnableObjects = {{"", 1, 1, false}};
  EXPECT_EQ(ValidatePlanetSettings(unnamed),
            std::vector<std::string>{"planet 0: spawnableObjects[0] names no Object"});
}

}  // namespace
}  // namespace sv
