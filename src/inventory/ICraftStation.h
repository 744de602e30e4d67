#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "inventory/InventoryItemData.h"

namespace sv {

class Component;

// What the crafting menu needs of a crafting station. The station lives with the buildings,
// which build on the inventory, so the menu reaches it through this contract.
class ICraftStation {
 public:
  using Recipes = std::vector<std::shared_ptr<const InventoryItemCraftData>>;

  virtual ~ICraftStation() = default;
  // The component that carries the station: the menu holds it by Ref, so a demolished
  // station is seen as gone.
  virtual Component& StationComponent() = 0;
  virtual const Recipes& GetRecipes() const = 0;
  virtual bool IsCraftingProcess() const = 0;
  // The current or last recipe (0 for a new station).
  virtual int32_t GetCraftID() const = 0;
  // Share of the current craft done, 0 to 1.
  virtual float GetCraftProgress() const = 0;
  // What the station's batteries hold now, and paying from them (earliest-wired first);
  // the shortfall is returned.
  virtual int32_t StationEnergy() const = 0;
  virtual int32_t PayStationEnergy(int32_t energy) = 0;
  virtual void StartCrafting(int32_t craftID, float time) = 0;
};

}  // namespace sv
