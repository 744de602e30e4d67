/*
 * Stateless lookups over the game's live singletons and scene objects, in which a missing player,
 * inventory or planet gives zero, null or false.
 */
#include "WorldQuery.h"

#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/OreResource.h"
#include "planet/PlanetManager.h"
#include "platform/scene/Find.h"
#include "player/Player.h"

namespace sv {

int WorldQuery::Held(const std::string& itemName) {
  InventoryManager* inv = InventoryManager::Instance;
  InventoryItem* item = ItemCatalogue::GetItemByName(itemName);
  // Zero also stands for an unknown name, so callers can't tell it from an empty stock.
  if (!inv || !item) return 0;
  const InventoryItemData* stack = inv->GetItem(item);
  return stack ? stack->Count : 0;
}

float WorldQuery::DistanceToPlayer(const Vector3& p) {
  // Without a player the distance reads as 0, the same as standing on the spot.
  return Player::Instance ? glm::length(p - Player::Instance->GetPosition()) : 0.0f;
}

Planet* WorldQuery::PlayersPlanet() {
  return Player::Instance ? Player::Instance->GetCurrentPlanet() : nullptr;
}

bool WorldQuery::OnPlayersPlanet(const Vector3& p) {
  Planet* planet = PlayersPlanet();
  // The null check keeps two absent planets from comparing equal.
  return planet && PlanetManager::GetNearPlanet(p) == planet;
}

bool WorldQuery::DepositOn(const std::string& itemName, const Planet* planet) {
  if (!planet) return false;
  // Searches the scene anew on each call, stopping at the first match.
  for (OreResource* ore : FindObjectsOfType<OreResource>()) {
    const InventoryItem* item = ore->GetItemToCollect().Data;
    if (item && item->Name == itemName &&
        PlanetManager::GetNearPlanet(ore->transform().position()) == planet)
      return true;
  }
  return false;
}

}  // namespace sv
