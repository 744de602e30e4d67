#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

class InventoryItem;
class OffscreenMarker;

// One marker of an item hint: an edge-of-screen pointer with the item's picture.
class Hint : public Component {
 public:
  Ref<OffscreenMarker> marker;  // set in the template
  void Load(const InventoryItem* item);
};

}  // namespace sv
