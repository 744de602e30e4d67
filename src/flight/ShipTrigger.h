#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

class ShipBuilding;

// The ship's take-off area: a trigger volume on a child of the ship, on a layer no tap
// ray looks at (a tap near the ship is a tap on the ground), passing on who comes and goes.
class ShipTrigger : public Component {
 public:
  Ref<ShipBuilding> ship;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace sv
