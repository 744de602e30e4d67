#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Math.h"

namespace sv {

class Frustum;

// A render-side split of one big triangle list into patches by the direction of each
// triangle from the mesh's centre, each with a bounding sphere and a cone around its face
// normals, so that patches outside the view or wholly facing away (the far side of a
// planet) are neither vertex-shaded nor binned. The mesh itself keeps its triangles: only
// the index buffer the device draws from is reordered, patch after patch, keeping the
// triangles' order inside each patch. A closed mesh around its centre (a planet) also
// hides whatever lies behind the largest ball that fits inside it: patches in that ball's
// shadow are left out too, as the mesh's own nearer surface covers them.
class MeshClusters {
 public:
  struct Cluster {
    uint32_t first = 0, count = 0;  // into `indices()`
    Vector3 center{0};
    float radius = 0;
    Vector3 coneAxis{0, 1, 0};
    // Sine of the widest angle between the axis and a face normal; above 1: no usable cone
    // (the normals spread over a half space or more, or a face is degenerate).
    float coneSpread = 2;
  };

  // Lists under `minTriangles` triangles stay whole (`empty()`): their draw is cheap.
  static MeshClusters Build(const std::vector<Vector3>& vertices,
                            const std::vector<uint32_t>& triangles, size_t minTriangles = 4096,
                            size_t trianglesPerCluster = 64);

  bool empty() const { return clusters_.empty(); }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<Cluster>& clusters() const { return clusters_; }
  // The ball inside the mesh that hides what is behind it; radius 0: none (an open mesh,
  // or one that does not wrap around its centre).
  const Vector3& occluderCenter() const { return occluderCenter_; }
  float occluderRadius() const { return occluderRadius_; }

  // Index ranges (first, count) worth drawing, adjacent visible patches joined. `frustum`
  // is in world space; `cullBackFaces` is the material's: only then may a patch that faces
  // away be left out (and only under a model matrix that scales alike on every axis).
  void Visible(const Matrix4& model, const Frustum& frustum, const Vector3& cameraPosition,
               bool cullBackFaces, std::vector<std::pair<uint32_t, uint32_t>>& out) const;

 private:
  std::vector<uint32_t> indices_;
  std::vector<Cluster> clusters_;
  Vector3 occluderCenter_{0};
  float occluderRadius_ = 0;
};

}  // namespace sv
