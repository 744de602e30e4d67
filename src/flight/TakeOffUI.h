#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

class GameObject;
class ShipBuilding;

// The take-off button on the planet view, shown while the astronaut stands near a ship.
// Pressed, it boards the ship the player last came near; the take-off itself is the flight
// mode's, so the button never launches a ship, empty or not.
class TakeOffUI : public Component {
 public:
  static inline TakeOffUI* Instance = nullptr;

  Ref<GameObject> takeOffButton;  // scene-wired
  Ref<ShipBuilding> currentShip;

  void SetShip(ShipBuilding* ship);
  // Hides the button; the remembered ship stays.
  void UnShip();
  // The button: boards the remembered ship, if it still stands.
  void BoardShip();

  void Awake() override;
  // A ship demolished with the player beside it reports no leaving: the button goes with it.
  void Update() override;
  void OnDestroy() override;
};

}  // namespace sv
