/*
 * Copies an item's picture onto a marker, then switches that marker on and off each frame with the
 * deposit's model.
 */
#include "guidance/hints/Hint.h"

#include "inventory/ItemIcon.h"
#include "inventory/Resource.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/OffscreenMarker.h"

namespace sv {

void Hint::Load(const InventoryItem* item) {
  if (!marker || !item) return;
  const Picture picture = ItemIcon::Of(item);
  marker->showImage = true;
  marker->image = picture.texture;
  marker->imageColor = picture.color;
}

void Hint::LateUpdate() {
  if (!marker || !deposit) return;
  GameObject* model = deposit->model.get();
  // A deposit without a model counts as standing, so its marker stays on.
  const bool standing = !model || model->activeSelf();
  if (marker->enabled() != standing) marker->SetEnabled(standing);
}

}  // namespace sv
