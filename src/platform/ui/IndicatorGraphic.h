#pragma once

#include "platform/ui/Graphic.h"

namespace sv {

// The drawn part of an off-screen pointer: a frame round the element's rectangle, or an
// arrow head filling it and pointing `angle` degrees anticlockwise from screen right.
class IndicatorGraphic : public Graphic {
 public:
  enum class Shape { Box, Arrow };
  Shape shape = Shape::Box;
  float angle = 0.0f;
  float thickness = 3.0f;  // canvas units, for the box

  IndicatorGraphic() { raycastTarget = false; }
  void Draw(UIDrawContext& ctx) override;
};

}  // namespace sv
