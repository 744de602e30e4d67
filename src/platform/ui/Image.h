#pragma once

#include <cstdint>

#include "platform/ui/Graphic.h"

namespace sv {

// A texture from the renderer, by the id UITextures::Add gives it; 0 draws the image as a
// plain colour. `uvRect` is measured from the texture's top-left corner.
using UITextureId = uint64_t;

// A coloured or textured rectangle, optionally with rounded corners, optionally filled only
// in part (progress bars, radial timers).
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  UITextureId texture = 0;
  Rect uvRect{0, 0, 1, 1};
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
  // Horizontal: from the left (false) or the right; vertical: from the bottom or the top;
  // radial: clockwise from the top (false) or counter-clockwise.
  bool fillFromEnd = false;
  float cornerRadius = 0.0f;  // canvas units

  void Draw(UIDrawContext& ctx) override;
};

}  // namespace sv
