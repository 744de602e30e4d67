#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/nav/NavFunnel.h"

namespace sv {

class NavGraph;

// One path search over a graph's triangles (A* with a distance heuristic, then the funnel),
// which can be run to the end at once or spread over frames with a step budget. A search
// object keeps its working arrays between searches and stamps them with a generation
// number, so starting another search clears nothing. A search must not outlive its graph;
// a graph rescanned under it makes it fail at its next step.
class NavPathSearch {
 public:
  enum class Status { Idle, InProgress, Succeeded, Failed };

  // From arbitrary points: each is moved to the closest point on the graph.
  void Start(const NavGraph& graph, const Vector3& start, const Vector3& end);
  // From points on the graph whose triangles are known.
  void Start(const NavGraph& graph, int startTriangle, const Vector3& start, int endTriangle,
             const Vector3& end);
  // Expands at most maxExpansions triangles; on success the path is ready.
  Status Step(int maxExpansions);
  void Cancel() { status_ = Status::Idle; }

  Status status() const { return status_; }
  bool IsDone() const { return status_ == Status::Succeeded || status_ == Status::Failed; }
  // The triangles walked through, first to last (after success).
  const std::vector<int>& corridor() const { return corridor_; }
  // The straightened path on the surface, from the start point to the end point.
  const std::vector<Vector3>& path() const { return path_; }
  const Vector3& startPoint() const { return start_; }
  const Vector3& endPoint() const { return end_; }
  // Triangles expanded by the last search, for tuning.
  int expansions() const { return expansions_; }

 private:
  struct Open {
    float f;
    float g;
    int tri;
  };
  void Push(const Open& e);
  Open Pop();
  void Finish();
  bool Reroute(const NavFunnel::Turn& turn);

  const NavGraph* graph_ = nullptr;
  uint32_t graphVersion_ = 0;
  Status status_ = Status::Idle;
  Vector3 start_{0, 0, 0}, end_{0, 0, 0};
  int startTri_ = -1, endTri_ = -1;
  int expansions_ = 0;

  uint32_t gen_ = 0;
  std::vector<uint32_t> seen_;    // == gen_: g, parent and pos are valid this search
  std::vector<uint32_t> closed_;  // == gen_: expanded this search
  std::vector<float> g_;
  std::vector<int> parent_;
  std::vector<Vector3> pos_;
  std::vector<Open> heap_;

  std::vector<int> corridor_;
  std::vector<int> rerouted_;
  std::vector<Vector3> path_;
  NavFunnel funnel_;
};

}  // namespace sv
