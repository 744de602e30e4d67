#include "planet/Planet.h"

#include <algorithm>
#include <limits>

#include "planet/IPlanetWeather.h"
#include "planet/OpenGround.h"
#include "planet/PlanetGenerator.h"
#include "platform/nav/NavGraphs.h"
#include "platform/physics/Footprint.h"
#include "platform/scene/GameObject.h"

namespace sv {

float Planet::GetRadius() const {
  return generator ? generator->Radius : 0.0f;
}

Vector3 Planet::GetRandomLandHit() const {
  return generator ? generator->GetRandomPoint() : transform().position();
}

namespace {

const NavGraph* WalkableGraph(const PlanetGenerator* generator) {
  if (!generator) return nullptr;
  const NavGraph* graph = NavGraphs::Find(generator->planetID);
  return graph && !graph->IsEmpty() ? graph : nullptr;
}

// The nearest point of a piece often lies on a corner it shares with another piece (pieces
// that touch at a corner are not joined); whoever stands exactly there is taken for the
// other piece as often as not. A step toward the triangle's centre keeps it on this one.
Vector3 Inside(const NavGraph& graph, const NavNearest& n) {
  const Vector3 toCentre = graph.Center(n.triangle) - n.point;
  const float d = glm::length(toCentre);
  return d > 1e-6f ? n.point + toCentre * (std::min(d, 0.1f) / d) : n.point;
}

}  // namespace

Vector3 Planet::NearestMainGroundPoint(const Vector3& point) const {
  const NavGraph* graph = WalkableGraph(generator);
  if (!graph) return point;
  // Where the nearest ground of all is the main region's, that point is unambiguous (an
  // agent asks the same question): a saved position comes back where it was.
  const NavNearest any = graph->GetNearest(point);
  if (any.valid() && graph->Component(any.triangle) == graph->MainComponent()) return any.point;
  const NavNearest n =
      graph->GetNearest(point, std::numeric_limits<float>::infinity(), graph->MainComponent());
  return n.valid() ? Inside(*graph, n) : point;
}

std::vector<GroundObstacle> Planet::PlacedObstacles() const {
  std::vector<GroundObstacle> obstacles;
  if (!generator) return obstacles;
  for (const Ref<GameObject>& placed : generator->placedObjects) {
    if (!placed || !placed->activeInHierarchy()) continue;
    const Vector3 at = placed->transform().position();
    const float radius = SolidFootprintRadius(*placed, at, GetNormalFromPoint(at));
    if (radius > 0) obstacles.push_back({at, radius});
  }
  return obstacles;
}

Vector3 Planet::OpenMainGroundNear(const Vector3& point) const {
  const NavGraph* graph = WalkableGraph(generator);
  if (!graph) return point;
  const std::vector<GroundObstacle> obstacles = PlacedObstacles();
  const Vector3 from = NearestMainGroundPoint(point);
  const Vector3 near = FindOpenGround(*graph, from, kStartSearch, kStartRoom, obstacles);
  const float nearRoom = EdgeClearance(*graph, near, kStartRoom);
  if (nearRoom >= kStartRoomAtLeast) return near;
  // Cramped all round (a valley among vents): farther off may be open; else the best near.
  const Vector3 far = FindOpenGround(*graph, from, kStartSearchFar, kStartRoom, obstacles);
  return EdgeClearance(*graph, far, kStartRoom) > nearRoom ? far : near;
}

void Planet::SettleSpawnpoint() {
  if (planetSpawnpoint)
    planetSpawnpoint->SetPosition(OpenMainGroundNear(planetSpawnpoint->position()));
}

std::optional<Vector3> Planet::NearestReachablePoint(const Vector3& from, const Vector3& to) const {
  const NavGraph* graph = WalkableGraph(generator);
  if (!graph) return std::nullopt;
  // The walker is held on the surface within a couple of units; farther off it stands nowhere.
  const NavNearest at = graph->GetNearest(from, 2.0f);
  if (!at.valid()) return std::nullopt;
  const NavNearest n =
      graph->GetNearest(to, std::numeric_limits<float>::infinity(), graph->Component(at.triangle));
  if (!n.valid()) return std::nullopt;
  return Inside(*graph, n);
}

Vector3 Planet::GetNormalFromPoint(const Vector3& point) const {
  return Vec3::Normalize(point - transform().position());
}

int Planet::GetWeatherType() const {
  return weather ? weather->GetCurrentWeather() : 0;
}

}  // namespace sv
