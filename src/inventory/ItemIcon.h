#pragma once

#include <functional>
#include <string>

#include "widgets/Picture.h"

namespace sv {

class InventoryItem;

// The picture of an item in slots, notifications and receipts. Until the icon renderer
// provides a texture for the item's Image name, the icon is a tile in the item's colour.
class ItemIcon {
 public:
  // Texture for an icon name, or 0 when there is none (yet).
  using TextureLookup = std::function<UITextureId(const std::string& imageName)>;
  static void SetTextureLookup(TextureLookup lookup);

  static Picture Of(const InventoryItem* item);
};

}  // namespace sv
