#include "guidance/hints/Hint.h"

#include "inventory/ItemIcon.h"
#include "platform/ui/OffscreenMarker.h"

namespace sv {

void Hint::Load(const InventoryItem* item) {
  if (!marker || !item) return;
  const Picture picture = ItemIcon::Of(item);
  marker->showImage = true;
  marker->image = picture.texture;
  marker->imageColor = picture.color;
}

}  // namespace sv
