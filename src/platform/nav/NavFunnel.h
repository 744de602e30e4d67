#pragma once

#include <vector>

#include "platform/math/Math.h"

namespace sv {

class NavGraph;

// Straightens a corridor of triangles into the shortest path through it on a curved surface.
// The corridor is unfolded edge by edge into one plane (each triangle hinged about the edge
// it shares with the one before), the funnel runs in that plane, and the result is mapped
// back onto the triangles: the funnel's corners plus every point where the straight pieces
// cross a corridor edge, so that the path follows the surface instead of cutting through the
// planet. Points that add nothing (on a straight line in space) are left out.
class NavFunnel {
 public:
  void Straighten(const NavGraph& graph, const std::vector<int>& corridor, const Vector3& start,
                  const Vector3& end, std::vector<Vector3>& out);

  // The graph vertices the last straightened path turns at, with the portal (the corridor
  // edge between triangles portal - 1 and portal) where each turn was found.
  struct Turn {
    int vertex;
    int portal;
  };
  const std::vector<Turn>& turns() const { return turns_; }

 private:
  struct Portal {
    Vector2 left2, right2;
    Vector3 left3, right3;
    int leftV = -1, rightV = -1;  // graph vertices; -1 for the start and end points
  };
  std::vector<Turn> turns_;
  std::vector<Portal> portals_;
  struct Corner {
    int portal;
    bool left;
  };
  std::vector<Corner> corners_;
  std::vector<Vector3> raw_;
};

}  // namespace sv
