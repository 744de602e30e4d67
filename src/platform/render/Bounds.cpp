#include "platform/render/Bounds.h"

#include <cmath>

namespace sv {

Bounds Bounds::Transformed(const Matrix4& m) const {
  // Arvo's method: the new half size is the absolute matrix applied to the old one.
  Vector3 c = Vector3(m * Vector4(center, 1.0f));
  Vector3 e{0, 0, 0};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) e[row] += std::fabs(m[col][row]) * extents[col];
  Bounds b;
  b.center = c;
  b.extents = e;
  return b;
}

}  // namespace sv
