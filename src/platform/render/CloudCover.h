#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace sv {

class Mesh;

// The cover of the clouds shading model, worked out on the CPU: for each corner of a shell,
// how much of the cloud colour shows there (0 to 1), from a value noise over world space
// whose cells are "_Scale" in size. Clouds hang still over their planet, so the cover is
// worked out again only when the shell moves or the weather changes its scale, and the
// faces whose three corners are all clear sky (most of a shell that covers the whole view)
// are left out of the draw: blending them would leave every pixel as it was.
struct CloudCover {
  std::vector<float> cover;         // by vertex
  std::vector<uint32_t> triangles;  // of the faces with some cover

  // The value noise the cover reads, in [0, 1].
  static float Noise(Vector3 x);
  // The cover of a point of the shell in world space for a "_Scale".
  static float At(Vector3 world, float scale);
  void Compute(const Mesh& mesh, int submesh, const Matrix4& model, float scale);
};

}  // namespace sv
