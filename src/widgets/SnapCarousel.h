#pragma once

#include "platform/math/Math.h"
#include "platform/ui/ScrollRect.h"

namespace sv {

class RectTransform;
class ScrollSnap;

// Builds a horizontal snapping carousel: a masked view that takes the drags, a scroll rect
// over a row of slots that grows with them, and the ScrollSnap that ties them together.
// The menus differ only in where the view sits, how large the slots are and how the row
// moves at its ends.
struct SnapCarousel {
  float slotSize = 92.0f;  // height of the row; the slots bring their own width
  float spacing = 18.0f;
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 viewSize{440.0f, 128.0f};
  Vector2 position{0.0f, 0.0f};
  ScrollRect::MovementType movement = ScrollRect::MovementType::Elastic;

  // A row of `slotSize` slots in a view `width` wide and just tall enough for the enlarged
  // selected slot plus `margin`.
  static SnapCarousel Row(float slotSize, float spacing, float width, float margin);

  ScrollSnap* Build(RectTransform* parent) const;
};

}  // namespace sv
