#pragma once

#include <memory>
#include <vector>

#include "platform/math/Math.h"

namespace sv {

class Mesh;

// Flat-shaded low-poly primitives with vertex colours, for the gameplay scene's markers and
// the opening cutscene's props. Every triangle has its own corners, so recalculated normals
// are face normals and the pieces keep their facets.
class PropMesh {
 public:
  // An axis-aligned box from min to max.
  PropMesh& Box(const Vector3& min, const Vector3& max, Color32 colour);
  // An icosphere (0 subdivisions: 20 faces) squashed or stretched by `radii`.
  PropMesh& Ball(const Vector3& centre, const Vector3& radii, int subdivisions, Color32 colour);
  // A cylinder along y from `y0` to `y1`; with `radiusTop` 0 a cone.
  PropMesh& Cylinder(const Vector3& base, float height, float radius, float radiusTop, int sides,
                     Color32 colour);
  // A flat ring in the xz plane, its faces up.
  PropMesh& Ring(const Vector3& centre, float inner, float outer, int sides, Color32 colour);

  std::shared_ptr<Mesh> Finish(const char* name);

 private:
  void Triangle(Vector3 a, Vector3 b, Vector3 c, const Vector3& inside, Color32 colour);
  void Raw(const Vector3& a, const Vector3& b, const Vector3& c, Color32 colour);
  std::vector<Vector3> positions_;
  std::vector<Color32> colours_;
};

}  // namespace sv
