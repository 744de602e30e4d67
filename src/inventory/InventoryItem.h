#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ItemDef.h"
#include "platform/math/Math.h"

namespace sv {

class GameObject;
class ItemBehavior;

// One catalogue entry. Entries exist once for the whole run (see ItemCatalogue); everything
// that refers to an item holds a pointer to that one object, so two stacks hold the same item
// exactly when they point at the same entry.
class InventoryItem {
 public:
  std::string id;           // identity in saved data: "1", "2", ...
  std::string Image;        // icon name
  std::string Name;         // localization key, also part of "mine"/"craft" action names
  std::string Description;  // only tested for being empty; the text shown is Name + "_d"
  Color IconColor = Color::white();  // placeholder icon tint until rendered icons exist
  std::optional<ItemBehaviorDef> BehaviorDef;
  // What using the item does; null for items that cannot be used (or whose behaviour kind has
  // no implementation registered yet).
  std::shared_ptr<ItemBehavior> Behavior;

  std::string GetLocalizedName() const;
  std::string GetLocalizedDescription() const;
};

// What using an item does (healing and the like). Implementations register a factory per
// content "Type" so the catalogue can attach them when it is built.
class ItemBehavior {
 public:
  virtual ~ItemBehavior() = default;
  // True when the item was used up (one is then taken from the inventory).
  virtual bool TryUseItem(GameObject* player) = 0;
};

// The run-time catalogue, built once from the content's items.
class ItemCatalogue {
 public:
  using BehaviorFactory = std::function<std::shared_ptr<ItemBehavior>(const ItemBehaviorDef&)>;

  // Replaces the catalogue. Entries made by an earlier Load stay alive (stacks may still
  // point at them) but are no longer found.
  static void Load(const std::vector<ItemDef>& items);
  static const std::vector<InventoryItem*>& Items();
  // First entry whose id equals `id` exactly, or null.
  static InventoryItem* GetItemByID(std::string_view id);
  static InventoryItem* GetItemByName(std::string_view name);

  // A behaviour kind registered after Load is attached to the entries that name it.
  static void RegisterBehavior(const std::string& type, BehaviorFactory factory);

  // "#RRGGBB" to a colour; white for anything else.
  static Color ParseColor(std::string_view hex);
};

}  // namespace sv
