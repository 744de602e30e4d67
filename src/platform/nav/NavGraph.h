#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/math/Math.h"

namespace sv {

class NavPathSearch;

// The closest point on a graph's surface to some query point.
struct NavNearest {
  Vector3 point{0, 0, 0};
  int triangle = -1;  // -1: the graph is empty or nothing lay within the search distance
  float distance = std::numeric_limits<float>::infinity();
  bool valid() const { return triangle >= 0; }
};

// A walkable surface made of triangles, built ("scanned") from a source mesh whose triangles
// each carry their own three corners. Scanning welds corners that coincide, joins triangles
// across shared edges and drops degenerate ones, so the result is a triangle adjacency graph
// over which paths are searched. It makes no assumption about "up": the planets are spheres.
class NavGraph {
 public:
  NavGraph();
  ~NavGraph();
  NavGraph(const NavGraph&) = delete;
  NavGraph& operator=(const NavGraph&) = delete;

  // Source mesh: positions and a triangle index list (three entries per triangle). Corners
  // need not be shared; coinciding ones are welded when scanning.
  void SetSourceMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  // Added to every source vertex after scaling (a world position, the planet's centre).
  Vector3 offset{0, 0, 0};
  // Uniform scale applied to every source vertex.
  float scale = 1.0f;
  // Corners closer than this (in source-mesh units) are the same corner.
  float weldEpsilon = 1e-4f;

  // Rebuilds the graph from the source mesh with the current offset and scale.
  void Scan();

  int TriangleCount() const { return static_cast<int>(tris_.size()); }
  int VertexCount() const { return static_cast<int>(verts_.size()); }
  bool IsEmpty() const { return tris_.empty(); }
  // Changed by every scan (and different from every other graph's), so that searches started
  // on an older graph can tell.
  uint32_t version() const { return version_; }

  const Vector3& Vertex(int v) const { return verts_[v]; }
  const std::array<int, 3>& TriangleVertices(int t) const { return tris_[t]; }
  Vector3 Corner(int t, int k) const { return verts_[tris_[t][k]]; }
  // The triangle across edge k (corners k and k+1), or -1 at a border.
  int Neighbor(int t, int k) const { return adj_[t * 3 + k]; }
  const Vector3& EdgeMid(int t, int k) const { return edgeMid_[t * 3 + k]; }
  const Vector3& Normal(int t) const { return normals_[t]; }
  // The side to stand on: on a shell around `offset` (a planet) the face normal turned away
  // from the centre, whatever the winding; elsewhere the normal as wound.
  Vector3 Up(int t) const;
  Vector3 Center(int t) const;
  // A vertex on the edge of the walkable surface (of a hole or the outline).
  bool IsBorderVertex(int v) const { return border_[v] != 0; }
  // Triangles with the same component number are joined by some path.
  int Component(int t) const { return component_[t]; }
  int ComponentCount() const { return componentCount_; }
  // The component with the largest area (-1 for an empty graph): the main walkable region.
  int MainComponent() const { return mainComponent_; }
  float ComponentArea(int component) const { return componentArea_[component]; }

  // Closest point on the surface. Triangles farther than maxDistance are not considered, nor
  // (with component >= 0) triangles of other components.
  NavNearest GetNearest(const Vector3& point,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int component = -1) const;
  // Closest point on one triangle.
  Vector3 ClosestPointOnTriangle(int t, const Vector3& point) const;

  // A lower bound of the walking distance between two surface points, used as the search
  // heuristic: the straight distance, or on a shell around `offset` (a planet) the arc over
  // the innermost sphere that the surface never dips below, which is much tighter.
  float DistanceLowerBound(const Vector3& a, const Vector3& b) const;

  // Path between two points, each first moved to the closest point on the surface. The path
  // starts and ends at those points and lies on the surface. False (and an empty path) when
  // either point has no surface near it or the two lie on parts that no path joins.
  bool FindPath(const Vector3& start, const Vector3& end, std::vector<Vector3>& path) const;
  // The same from points already on the surface, with their triangles known.
  bool FindPath(int startTriangle, const Vector3& start, int endTriangle, const Vector3& end,
                std::vector<Vector3>& path) const;
  bool IsPathPossible(const Vector3& a, const Vector3& b) const;
  bool IsPathPossible(int triangleA, int triangleB) const;

 private:
  void BuildAdjacency();
  void BuildComponents();
  void BuildBorders();
  void BuildGrid();
  void BuildShell();

  std::vector<Vector3> srcVerts_;
  std::vector<int> srcTris_;

  std::vector<Vector3> verts_;
  std::vector<std::array<int, 3>> tris_;
  std::vector<int> adj_;
  std::vector<Vector3> edgeMid_;
  std::vector<Vector3> normals_;
  std::vector<int> component_;
  std::vector<float> componentArea_;
  int mainComponent_ = -1;
  std::vector<uint8_t> border_;
  int componentCount_ = 0;
  uint32_t version_ = 0;

  // Uniform grid of triangle bounds for closest-point queries, in compressed rows.
  Vector3 gridMin_{0, 0, 0};
  float cellSize_ = 1.0f;
  int dims_[3] = {0, 0, 0};
  std::vector<int> cellStart_;
  std::vector<int> cellTris_;
  mutable std::vector<uint32_t> visitStamp_;
  mutable uint32_t visitGen_ = 0;

  // Reused by the synchronous FindPath so that a query allocates nothing.
  mutable std::unique_ptr<NavPathSearch> scratch_;

  // Shell bound: the surface stays at least shellRadius_ from offset.
  float shellRadius_ = 0.0f;
};

}  // namespace sv
