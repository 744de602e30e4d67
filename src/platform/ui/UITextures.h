#pragma once

#include <memory>

#include "platform/ui/Image.h"

namespace sv {

class Texture2D;
struct Sprite;

// The textures images may show, by the id an Image carries (the texture's own id). The
// registry holds them weakly: a texture that is gone simply draws as a plain colour.
class UITextures {
 public:
  static UITextureId Add(const std::shared_ptr<Texture2D>& texture);
  // Null when the id is unknown or its texture was released.
  static std::shared_ptr<Texture2D> Find(UITextureId id);
  // Shows a sprite on an image: its texture and its rectangle of it.
  static void Apply(Image& image, const std::shared_ptr<Sprite>& sprite);
  static void Clear();
};

}  // namespace sv
