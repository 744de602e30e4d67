/*
 * Hands each collider on unfiltered to the linked ship and drops the report when that reference is
 * empty.
 */
#include "flight/ShipTrigger.h"

#include "flight/ShipBuilding.h"

namespace sv {

void ShipTrigger::OnTriggerEnter(Collider& other) {
  if (ShipBuilding* s = ship.get()) s->OnPlayerEntered(other);
}

void ShipTrigger::OnTriggerExit(Collider& other) {
  if (ShipBuilding* s = ship.get()) s->OnPlayerLeft(other);
}

}  // namespace sv
