#pragma once

#include <optional>
#include <string>
#include <vector>

#include "planet/OpenGround.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace sv {

class PlanetGenerator;
class IPlanetWeather;

// A planet's identity and the questions other systems ask of it.
class Planet : public Component {
 public:
  // Localization key of the planet's name.
  std::string planetName;
  // Picture on the flight screen.
  std::string PlanetSprite;
  // Where the player appears on this planet when no spawn point has been stored.
  Transform* planetSpawnpoint = nullptr;
  PlanetGenerator* generator = nullptr;
  // May be absent.
  IPlanetWeather* weather = nullptr;

  PlanetGenerator* GetGenerator() const { return generator; }
  float GetRadius() const;
  // A random walkable point on the surface, in world space.
  Vector3 GetRandomLandHit() const;
  // The point of the planet's main walkable region nearest `point`: the largest piece of
  // ground that paths join, where the player walks. Spawn, landing and respawn points go
  // here, so nobody starts in a pocket no path leaves. `point` itself while the planet has
  // no walkable ground (not generated yet).
  Vector3 NearestMainGroundPoint(const Vector3& point) const;
  // Open ground of the main walkable region near `point`: within kStartSearch units of the
  // main region's point nearest it, the one farthest (up to kStartRoom) from cliff feet,
  // plateau walls and the holes of trees and rocks, so a player starting there is seen whole
  // by the camera. `point` itself before the planet is generated.
  Vector3 OpenMainGroundNear(const Vector3& point) const;
  // Moves the spawn point to open ground near where it is (see OpenMainGroundNear); done
  // once the surface is generated, before the spawner stocks the planet.
  void SettleSpawnpoint();
  static constexpr float kStartSearch = 12.0f;
  static constexpr float kStartRoom = 5.0f;
  // When nothing within kStartSearch has this much room, the search reaches this far.
  static constexpr float kStartRoomAtLeast = 2.0f;
  static constexpr float kStartSearchFar = 18.0f;
  // What generation placed that stands solid on the ground, with how far it reaches across.
  std::vector<GroundObstacle> PlacedObstacles() const;
  // The point nearest `to` that a walker standing at `from` can reach on foot; nothing when
  // `from` is not on walkable ground.
  std::optional<Vector3> NearestReachablePoint(const Vector3& from, const Vector3& to) const;
  // Up for anything standing at `point`; zero when the point is (almost) the centre.
  Vector3 GetNormalFromPoint(const Vector3& point) const;
  // 0 without a weather component.
  int GetWeatherType() const;
};

}  // namespace sv
