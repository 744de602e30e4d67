/*
 * Pairs one remembered ship with a button whose active state alone tells whether boarding is on
 * offer. Showing, hiding and boarding go through both, and a ship that was removed meanwhile is
 * turned away before boarding.
 */
#include "flight/TakeOffUI.h"

#include "flight/ShipBuilding.h"
#include "platform/scene/GameObject.h"

namespace sv {

void TakeOffUI::Awake() { Instance = this; }

void TakeOffUI::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void TakeOffUI::Update() {
  GameObject* button = takeOffButton.get();
  // A hidden button ends the check here, so the ship is polled only while boarding is offered.
  if (!button || !button->activeSelf()) return;
  ShipBuilding* ship = currentShip.get();
  if (!ship || ship->IsRemoved()) UnShip();
}

void TakeOffUI::SetShip(ShipBuilding* ship) {
  if (GameObject* button = takeOffButton.get()) button->SetActive(true);
  currentShip.Reset(ship);
}

void TakeOffUI::UnShip() {
  if (GameObject* button = takeOffButton.get()) button->SetActive(false);
}

void TakeOffUI::BoardShip() {
  ShipBuilding* ship = currentShip.get();
  if (!ship || !ship->IsInitialized() || ship->IsRemoved()) return;
  UnShip();
  ship->Board();
}

}  // namespace sv
