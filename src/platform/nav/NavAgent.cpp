/*
 * Moves an object over a navigation graph frame by frame. The setters only record what is wanted;
 * Update then follows the target, starts or steps a search, walks the path, holds the object on
 * the surface and turns it. Plan and TakePath are the two ends of one search that may span several
 * frames, with searchFresh_ marking a result not yet taken. Walking, braking and arrival all read
 * path_ from next_ onward.
 */
#include "platform/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/nav/NavGraph.h"
#include "platform/nav/NavGraphs.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/time/FrameProfile.h"

namespace sv {

void NavAgent::SetTarget(Transform* target) {
  targetTransform_ = target;
  targetObject_.Reset(target ? &target->gameObject() : nullptr);
  if (target) hasDestination_ = true;
}

// The raw pointer is handed out only while the reference to its object holds; after that Update
// keeps the last destination_.
Transform* NavAgent::target() const { return targetObject_ ? targetTransform_ : nullptr; }

void NavAgent::SetDestination(const Vector3& destination) {
  // Drop the target first, or the next Update would overwrite the fixed point with its position.
  SetTarget(nullptr);
  destination_ = destination;
  hasDestination_ = true;
}

void NavAgent::OnEnable() { ResetState(); }

void NavAgent::OnDisable() { ResetState(); }

// Keeps the destination and target, so an agent switched on again plans toward the same place.
void NavAgent::ResetState() {
  search_.Cancel();
  searchFresh_ = false;
  path_.clear();
  next_ = 0;
  hasPlan_ = false;
  hasPath_ = false;
  pathFailed_ = false;
  planWanted_ = true;
  reachedEnd_ = false;
  lastPlanTime_ = -1e9f;
  pace_ = 0;
  velocity_ = {0, 0, 0};
}

void NavAgent::GetRemainingPath(std::vector<Vector3>& points) const {
  points.clear();
  if (!hasPath_) return;
  points.push_back(transform().position());
  for (size_t i = next_; i < path_.size(); ++i) points.push_back(path_[i]);
}

std::vector<Vector3> NavAgent::remainingPath() const {
  std::vector<Vector3> points;
  GetRemainingPath(points);
  return points;
}

void NavAgent::Plan(const NavGraph& graph, const Vector3& from) {
  search_.Start(graph, from, destination_);
  searchFresh_ = true;
  // Remembered to measure how far the destination drifts; the old path stays in use until TakePath
  // replaces it.
  plannedFor_ = destination_;
  hasPlan_ = true;
  planWanted_ = false;
  lastPlanTime_ = Time::time();
}

void NavAgent::TakePath(const Vector3& from) {
  searchFresh_ = false;
  if (search_.status() != NavPathSearch::Status::Succeeded) {
    // No way there: stand still until the destination or the graph changes.
    path_.clear();
    next_ = 0;
    hasPath_ = false;
    pathFailed_ = true;
    return;
  }
  pathFailed_ = false;
  path_ = search_.path();
  hasPath_ = true;
  // A path of one point leaves next_ at the end, so nothing remains to walk.
  next_ = path_.size() > 1 ? 1 : path_.size();
  // A search spread over frames started where the agent stood then; walk on from the
  // nearest piece of the new path rather than back to its start.
  float best = glm::length(from - path_.front());
  const size_t look = std::min<size_t>(path_.size(), 16);
  for (size_t i = 1; i < look; ++i) {
    const Vector3 a = path_[i - 1], b = path_[i];
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point within the piece; a piece of zero length counts as its
    // start.
    const float t = len2 > 0 ? std::clamp(glm::dot(from - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const float d = glm::length(from - (a + ab * t));
    if (d < best - 1e-6f) {
      best = d;
      next_ = i;
    }
  }
}

float NavAgent::RemainingDistance(const Vector3& from) const {
  if (next_ >= path_.size()) return 0;
  float sum = glm::length(path_[next_] - from);
  for (size_t i = next_ + 1; i < path_.size(); ++i) sum += glm::length(path_[i] - path_[i - 1]);
  return sum;
}

void NavAgent::Update() {
  FrameProfile::Scope profile(FramePhase::Navigation);
  const float dt = Time::deltaTime();
  NavGraph* graph = NavGraphs::Find(graphIndex);
  if (!graph || graph->IsEmpty()) {
    velocity_ = {0, 0, 0};
    pace_ = 0;
    return;
  }
  if (graph != graph_ || graph->version() != graphVersion_) {
    // Another graph, or this one rebuilt: plan anew on what is there now.
    graph_ = graph;
    graphVersion_ = graph->version();
    // The running search belongs to the earlier graph state, so its result must not be taken.
    search_.Cancel();
    searchFresh_ = false;
    planWanted_ = true;
  }
  if (Transform* t = target()) destination_ = t->position();
  const Vector3 pos = transform().position();

  if (hasDestination_ && !pathPending()) {
    const bool moved = !hasPlan_ || glm::length(destination_ - plannedFor_) > repathDistance;
    // An explicit request skips the interval. After a failed search neither condition holds until
    // the destination moves, so it is not repeated every frame.
    if (planWanted_ || (moved && Time::time() - lastPlanTime_ >= repathInterval)) Plan(*graph, pos);
  }
  if (pathPending()) search_.Step(searchBudget);
  if (searchFresh_ && search_.IsDone()) TakePath(pos);

  Vector3 next = pos;
  if (hasPath_ && !isStopped && dt > 0) {
    // Brake so as to stop at the end: never faster than the speed that a stop at the set
    // deceleration still allows over the remaining distance.
    const float remaining = RemainingDistance(pos);
    // From v² = 2ad: with acceleration 10 and 0.2 units left, at most 2 units per second. The
    // floor of 1e-3 keeps a zero acceleration from freezing the agent.
    const float allowed = std::min(speed, std::sqrt(2 * std::max(acceleration, 1e-3f) * remaining));
    pace_ = Mathf::MoveTowards(pace_, allowed, std::max(acceleration, 1e-3f) * dt);
    float step = pace_ * dt;
    // Leftover distance carries past a corner: a step of 0.5 with the point 0.2 away leaves 0.3
    // for the next piece.
    while (next_ < path_.size() && step > 0) {
      const Vector3 d = path_[next_] - next;
      const float len = glm::length(d);
      if (len <= step) {
        next = path_[next_];
        step -= len;
        ++next_;
      } else {
        next += d * (step / len);
        step = 0;
      }
    }
    if (next_ >= path_.size()) pace_ = 0;
  } else {
    pace_ = 0;
  }

  // Hold the object on the surface (the path's pieces cut a little under curved ground).
  const NavNearest onGraph = graph->GetNearest(next, maxSnapDistance);
  if (onGraph.valid()) next = onGraph.point;
  // Taken from the real displacement, so it includes the snap to the surface.
  velocity_ = dt > 0 ? (next - pos) / dt : Vector3(0, 0, 0);
  if (next != pos) transform().SetPosition(next);
  reachedEnd_ = hasPath_ && RemainingDistance(next) <= endReachedDistance;

  if (updateRotation && onGraph.valid() && dt > 0 && glm::dot(velocity_, velocity_) > 1e-8f) {
    const Vector3 up = graph->Up(onGraph.triangle);
    const Vector3 forward = Vec3::ProjectOnPlane(velocity_, up);
    if (glm::dot(forward, forward) > 1e-10f) {
      const Quaternion want = Quat::LookRotation(forward, up);
      transform().SetRotation(Quat::RotateTowards(transform().rotation(), want, rotationSpeed * dt));
    }
  }
}

}  // namespace sv
