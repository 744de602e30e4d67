/*
 * Computes the canvas scale, falling back to 1 for sizes or fixed factors of zero or less.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

namespace sv {

float CanvasScaler::ComputeScale(Vector2 screenSize) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 ||
      screenSize.y <= 0)
    return 1.0f;
  // At 1600x600 against 800x600, w is 1 and h is 0, so a match of 0.5 gives 2^0.5, about 1.41.
  float w = std::log2(screenSize.x / referenceResolution.x);
  float h = std::log2(screenSize.y / referenceResolution.y);
  float m = Mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(w + (h - w) * m);
}

}  // namespace sv
