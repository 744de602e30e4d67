#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/nav/NavPathSearch.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

class GameObject;
class Transform;
class NavGraph;

// Walks its object along paths on a navigation graph toward a destination: a fixed point, or
// a target transform that it follows, planning again when the target moves. It keeps the
// object on the graph's surface, speeds up and brakes with a set acceleration, and reports
// its velocity and the rest of its path. Switching it off and on (around a direct move of
// the object) makes it start afresh from wherever the object then is.
class NavAgent : public Component {
 public:
  // Which graph of NavGraphs to walk on: the planet's number.
  int graphIndex = 0;
  float speed = 3.5f;          // units per second at full pace
  float acceleration = 10.0f;  // units per second squared, speeding up and braking alike
  // Off: the agent moves the object but never turns it (someone else does).
  bool updateRotation = true;
  float rotationSpeed = 720.0f;  // degrees per second
  // The object is held on the surface only when it is this close to it; farther away (being
  // carried somewhere else) it is left where it is.
  float maxSnapDistance = 2.0f;
  // Closer than this to the end of the path counts as arrived.
  float endReachedDistance = 0.2f;
  // Plan again when the destination has moved farther than this from where the path ends...
  float repathDistance = 0.25f;
  // ...but not more often than this (seconds of game time).
  float repathInterval = 0.2f;
  // Triangles a search may expand per frame; longer searches finish on later frames.
  int searchBudget = 4000;
  // While stopped the agent keeps its path but does not move along it.
  bool isStopped = false;

  // Follow a transform (null: keep the last destination).
  void SetTarget(Transform* target);
  Transform* target() const;
  // Walk to a fixed point; stops following a target.
  void SetDestination(const Vector3& destination);
  Vector3 destination() const { return destination_; }
  // Plan again on the next update, whatever moved.
  void SearchPath() { planWanted_ = true; }

  Vector3 velocity() const { return velocity_; }
  float currentSpeed() const { return glm::length(velocity_); }
  bool hasPath() const { return hasPath_; }
  bool pathPending() const { return search_.status() == NavPathSearch::Status::InProgress; }
  // True once the agent stands at the end of its current path.
  bool reachedEndOfPath() const { return reachedEnd_; }
  // The last search found no way to the destination.
  bool pathFailed() const { return pathFailed_; }
  // Where the agent stands, then every point still ahead on the path.
  void GetRemainingPath(std::vector<Vector3>& points) const;
  std::vector<Vector3> remainingPath() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ResetState();
  void Plan(const NavGraph& graph, const Vector3& from);
  void TakePath(const Vector3& from);
  float RemainingDistance(const Vector3& from) const;

  Ref<GameObject> targetObject_;
  Transform* targetTransform_ = nullptr;
  Vector3 destination_{0, 0, 0};
  bool hasDestination_ = false;

  NavPathSearch search_;
  Vector3 searchedFor_{0, 0, 0};
  uint32_t graphVersion_ = 0;
  const NavGraph* graph_ = nullptr;
  std::vector<Vector3> path_;
  size_t next_ = 0;  // index in path_ of the point walked toward
  Vector3 plannedFor_{0, 0, 0};
  bool hasPlan_ = false;
  bool hasPath_ = false;
  bool pathFailed_ = false;
  bool planWanted_ = true;
  bool searchFresh_ = false;  // a search result not yet taken
  bool reachedEnd_ = false;
  float lastPlanTime_ = -1e9f;
  float pace_ = 0;
  Vector3 velocity_{0, 0, 0};
};

}  // namespace sv
