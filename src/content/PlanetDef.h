#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace sv {

struct ColorSettingDef {
  std::string name;
  Color color;
};

// PlanetGenerator.spawnableObjects entry: placed once during generation.
struct SpawnableObjectsDef {
  std::string Object;  // spawnable ID
  int Count = 0;
  float Chance = 0;
  bool AffectNavmesh = false;
};

// PlanetSpawner.settings entry: topped up every 10 seconds.
struct SpawnableSettingsDef {
  std::string Spawnable;
  int MaxCount = 0;
  // How many of the MaxCount copies stand by the spawn point from the start.
  int NearSpawn = 0;
};

struct WeatherDef {
  float startRainEmission = 0;
  Color startCloudsColor;
};

// One planet: the PlanetGenerator's configured fields, the Planet's identity, its place in
// the system, its weather and its spawn tables.
struct PlanetDef {
  std::string planetName;  // localization key; "on" + planetName is its quest action
  std::string PlanetSprite;
  int planetID = 0;
  Vector3 Position{0, 0, 0};
  // Where the spawn point should be: the walkable point nearest Position + normalized
  // direction * Radius (terrain can cover the exact point, so it is searched for after
  // generation).
  Vector3 SpawnDirection{0, 1, 0};

  float Radius = 0;
  int IcosphereSubdivisions = 0;
  bool SmoothNormals = false;
  bool Rotate = false;
  float TurnSpeed = 0;
  std::vector<ColorSettingDef> Colors;

  bool DrawShore = false;
  float MinShoreWidth = 0, MaxShoreWidth = 0;
  int MaxAmountOfContinents = 0;
  float ContinentsMinSize = 0, ContinentsMaxSize = 0;
  float MinLandExtrusionHeight = 0, MaxLandExtrusionHeight = 0;
  float MaxAmountOfMountains = 0;
  float MountainBaseSize = 0;
  float MinMountainHeight = 0, MaxMountainHeight = 0;
  float MinBumpFactor = 0, MaxBumpFactor = 0;

  std::optional<WeatherDef> weather;
  std::vector<SpawnableObjectsDef> spawnableObjects;
  std::vector<SpawnableSettingsDef> settings;
};

// The star system around the planets.
struct SystemDef {
  Vector3 SunForward{0, 0, 1};          // the direction sunlight travels
  std::vector<std::string> FlightPlanets;  // FlightInput.planets, in carousel order
};

}  // namespace sv
