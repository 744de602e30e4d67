#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

class InventoryItem;
class OffscreenMarker;
class Resource;

// One marker of an item hint: an edge-of-screen pointer with the item's picture. A deposit
// that has been mined away loses its pointer until it grows back.
class Hint : public Component {
 public:
  Ref<OffscreenMarker> marker;  // set in the template
  Ref<Resource> deposit;        // the deposit it marks, if any
  void Load(const InventoryItem* item);
  void LateUpdate() override;
};

}  // namespace sv
