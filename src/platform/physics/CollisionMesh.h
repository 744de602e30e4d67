#pragma once

#include <memory>
#include <vector>

#include "platform/math/Math.h"

namespace sv {

struct CollisionMeshData;

// A triangle mesh for mesh colliders, with its bounding-volume tree built once. Many
// colliders may share one mesh (each with its own scale), so it is held by shared_ptr.
class CollisionMesh {
 public:
  // Positions and a triangle index list (three entries per triangle). Indices out of range
  // and triangles without area are left out.
  CollisionMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  ~CollisionMesh();
  CollisionMesh(const CollisionMesh&) = delete;
  CollisionMesh& operator=(const CollisionMesh&) = delete;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  int TriangleCount() const { return static_cast<int>(triangles_.size() / 3); }
  // The triangle number in the source list of a kept triangle (ray hits report source ones).
  int SourceTriangle(int kept) const { return source_[kept]; }

  CollisionMeshData& data() const { return *data_; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  std::vector<int> source_;
  std::unique_ptr<CollisionMeshData> data_;
};

}  // namespace sv
