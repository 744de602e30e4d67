#pragma once

#include <cstdint>

namespace sv {

struct WeatherDef;
class GameObject;
class PlanetWeather;

// Gives a planet object (scaled by its radius, with a Planet) its weather from content: a
// cloud shell in the configured colour, rain that falls onto the surface from all round,
// the rain sound (heard only while the camera is at this planet) and the PlanetWeather that
// drives them, set as the planet's weather. `seed` picks when it rains.
PlanetWeather* BuildPlanetWeather(GameObject& planetObject, const WeatherDef& def, int32_t seed);

// A debug key for looking at weather: F9 starts a rain episode on the planet nearest the
// main camera (a running episode goes on for longer). Added to the gameplay scene and the
// planet lab.
void AddRainDebugKey();

}  // namespace sv
