#pragma once

#include "platform/scene/Component.h"
#include "platform/math/Math.h"

namespace sv {

// Decides the canvas scale factor. ScaleWithScreenSize keeps a layout authored for
// `referenceResolution` readable on any screen: the factor blends (in log space, so halving
// and doubling balance) between matching the width (0) and matching the height (1).
// The reference resolution may change at run time (portrait and landscape layouts).
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1.0f;  // ConstantPixelSize
  Vector2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0.0f;

  float ComputeScale(Vector2 screenSize) const;
};

}  // namespace sv
