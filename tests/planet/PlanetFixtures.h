/*
 * Supplies fixed settings for two planets and a host that stores what generation passes to it, for
 * tests to read back from public fields. Both presets feed the golden hashes in PlanetHashTest, so
 * a changed number here can break those values.
 */
#pragma once

#include "planet/PlanetGenerationHost.h"
#include "planet/PlanetSettings.h"

namespace sv::testing {

// Shared by both presets, so a colour edited here can move the hashes of either.
inline std::vector<ColorSetting> TestPalette() {
  return {{"GrassColor", {0.2f, 0.7f, 0.2f, 1}},
          {"DirtColor", {0.5f, 0.35f, 0.2f, 1}},
          {"OceanColor", {0.1f, 0.3f, 0.8f, 1}},
          {"ShoreColor", {0.9f, 0.85f, 0.5f, 1}},
          {"HillColor", {0.6f, 0.6f, 0.6f, 1}}};
}

// A planet like the ones in play: four levels, several continents, mountains with hills, a
// shore, rocks that block walking and plants that do not.
inline PlanetSettings RockyPlanet(int planetID = 0) {
  PlanetSettings s;
  s.Radius = 30;
  s.IcosphereSubdivisions = 4;
  s.SmoothNormals = false;
  s.Colors = TestPalette();
  // Generation adds this to the world seed, so it changes the shape as well as the label: in world
  // 500, planet 0 is seeded with 500 and planet 1 with 501.
  s.planetID = planetID;
  s.spawnableObjects = {{"Rock", 12, 0.5f, true}, {"Plant", 20, 0.8f, false}};
  s.DrawShore = true;
  s.MinShoreWidth = 0.02f;
  s.MaxShoreWidth = 0.08f;
  s.MaxAmountOfContinents = 8;
  s.ContinentsMinSize = 0.2f;
  s.ContinentsMaxSize = 0.45f;
  s.MinLandExtrusionHeight = 0.02f;
  s.MaxLandExtrusionHeight = 0.06f;
  s.MaxAmountOfMountains = 3.5f;
  s.MountainBaseSize = 0.25f;
  s.MinMountainHeight = 0.03f;
  s.MaxMountainHeight = 0.1f;
  s.MinBumpFactor = 0.97f;
  s.MaxBumpFactor = 1.03f;
  return s;
}

// A small, smooth planet without shore or placed objects.
inline PlanetSettings SmoothMoon(int planetID = 1) {
  // Shore and placed objects are not assigned below, so their absence rests on the defaults of
  // PlanetSettings.
  PlanetSettings s;
  s.Radius = 12;
  s.IcosphereSubdivisions = 3;
  s.SmoothNormals = true;
  s.Colors = TestPalette();
  s.planetID = planetID;
  s.MaxAmountOfContinents = 4;
  s.ContinentsMinSize = 0.3f;
  s.ContinentsMaxSize = 0.6f;
  s.MinLandExtrusionHeight = 0.05f;
  s.MaxLandExtrusionHeight = 0.1f;
  s.MaxAmountOfMountains = 1;
  s.MountainBaseSize = 0.4f;
  s.MinMountainHeight = 0.05f;
  s.MaxMountainHeight = 0.2f;
  s.MinBumpFactor = 0.9f;
  s.MaxBumpFactor = 1.1f;
  return s;
}

// Records what the generation hands to the scene.
class RecordingHost : public PlanetGenerationHost {
 public:
  explicit RecordingHost(int32_t worldSeed = 0, Vector3 position = {})
      : worldSeed(worldSeed), position(position) {}
  // Returned without the planet's number; the generating side does that addition.
  int32_t WorldSeed() override { return worldSeed; }
  Vector3 WorldPosition() override { return position; }
  void SetScale(float radius) override { scale = radius; }
  // Empties the list instead of noting the call, so a reused host holds only the placements made
  // since the latest clearing.
  void DestroyPlacedObjects() override { placed.clear(); }
  // The name and direction are copied in call order, so a record does not depend on the caller's
  // entry staying alive.
  void PlaceObject(const SpawnableObjects& entry, const Vector3& direction, float turn) override {
    placed.push_back({entry.Object, direction, turn});
  }
  void SetNavigationMesh(PlanetMeshData mesh, int graphIndex, const Vector3& offset,
                         float scale) override {
    navMesh = std::move(mesh);
    navGraph = graphIndex;
    navOffset = offset;
    navScale = scale;
  }
  void SetRenderMesh(PlanetMeshData mesh) override { renderMesh = std::move(mesh); }
  // A count rather than a flag, so a second start shows; nothing here resets it between
  // generations.
  void StartSpawner() override { ++spawnerStarts; }

  struct Placed {
    std::string name;
    Vector3 direction;
    float turn;
  };
  int32_t worldSeed;
  Vector3 position;
  float scale = 0;
  std::vector<Placed> placed;
  PlanetMeshData navMesh;
  // Stays -1 until SetNavigationMesh runs, which tells a call that never came from graph index 0.
  int navGraph = -1;
  Vector3 navOffset{};
  float navScale = 0;
  PlanetMeshData renderMesh;
  int spawnerStarts = 0;
};

}  // namespace sv::testing
