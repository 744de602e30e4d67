/*
 * Chooses an item's picture: its looked-up texture in white, else a tile of its colour, or a
 * transparent one for a null item.
 */
#include "inventory/ItemIcon.h"

#include "inventory/InventoryItem.h"

namespace sv {
namespace {
ItemIcon::TextureLookup& Lookup() {
  static ItemIcon::TextureLookup lookup;
  return lookup;
}
}  // namespace

void ItemIcon::SetTextureLookup(TextureLookup lookup) { Lookup() = std::move(lookup); }

Picture ItemIcon::Of(const InventoryItem* item) {
  if (!item) return {0, Color::clear()};
  if (auto& lookup = Lookup())
    if (UITextureId texture = lookup(item->Image)) return {texture, Color::white()};
  return {0, item->IconColor};
}

}  // namespace sv
