#pragma once

#include "platform/math/Math.h"
#include "platform/ui/Image.h"

namespace sv {

// What a slot or notification shows as its picture: a texture, or (texture 0) a plain
// coloured tile, which is how item icons look until they are rendered from the models.
struct Picture {
  UITextureId texture = 0;
  Color color = Color::white();

  void ApplyTo(Image& image) const {
    image.texture = texture;
    image.color = color;
  }
};

}  // namespace sv
