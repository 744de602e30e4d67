/*
 * Keeps the item catalogue in one function-local state and resolves ids, names and behaviours
 * against it. Load and RegisterBehavior may come in either order: Load attaches the factories
 * already known, and RegisterBehavior goes back over the current entries for a kind that arrives
 * later. Lookups scan the current list, and the first match wins.
 */
#include "inventory/InventoryItem.h"

#include <map>

#include "platform/loc/Localization.h"

namespace sv {
namespace {

struct CatalogueState {
  // Grows with each Load and is not cleared, which keeps the raw pointers held by stacks valid.
  std::vector<std::unique_ptr<InventoryItem>> owned;  // every entry ever made
  std::vector<InventoryItem*> current;
  std::map<std::string, ItemCatalogue::BehaviorFactory> factories;
};

CatalogueState& State() {
  static CatalogueState state;
  return state;
}

void AttachBehavior(InventoryItem& item) {
  if (!item.BehaviorDef) return;
  auto& factories = State().factories;
  auto it = factories.find(item.BehaviorDef->Type);
  if (it != factories.end()) item.Behavior = it->second(*item.BehaviorDef);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string InventoryItem::GetLocalizedName() const { return Localization::Get(Name); }

std::string InventoryItem::GetLocalizedDescription() const {
  return Localization::Get(Name + "_d");
}

void ItemCatalogue::Load(const std::vector<ItemDef>& items) {
  auto& state = State();
  state.current.clear();
  for (const ItemDef& def : items) {
    auto item = std::make_unique<InventoryItem>();
    item->id = def.id;
    item->Image = def.Image;
    item->Name = def.Name;
    item->Description = def.Description;
    item->IconColor = ParseColor(def.Color);
    item->BehaviorDef = def.Behavior;
    AttachBehavior(*item);
    // The raw pointer is taken before the move; moving the unique_ptr leaves the item at its
    // address, so the pointer stays good.
    state.current.push_back(item.get());
    state.owned.push_back(std::move(item));
  }
}

const std::vector<InventoryItem*>& ItemCatalogue::Items() { return State().current; }

InventoryItem* ItemCatalogue::GetItemByID(std::string_view id) {
  for (InventoryItem* item : State().current)
    if (item->id == id) return item;
  return nullptr;
}

InventoryItem* ItemCatalogue::GetItemByName(std::string_view name) {
  for (InventoryItem* item : State().current)
    if (item->Name == name) return item;
  return nullptr;
}

void ItemCatalogue::RegisterBehavior(const std::string& type, BehaviorFactory factory) {
  // A second factory for a type replaces the first, also on the current entries that name it.
  State().factories[type] = factory;
  for (InventoryItem* item : State().current)
    if (item->BehaviorDef && item->BehaviorDef->Type == type)
      AttachBehavior(*item);
}

Color ItemCatalogue::ParseColor(std::string_view hex) {
  if (hex.size() != 7 || hex[0] != '#') return Color::white();
  float channels[3];
  for (int i = 0; i < 3; ++i) {
    // For #FF8000 and i = 1 the digits are 8 and 0: 8 * 16 + 0 = 128, and 128 / 255 is about 0.5.
    int hi = HexDigit(hex[1 + 2 * i]), lo = HexDigit(hex[2 + 2 * i]);
    if (hi < 0 || lo < 0) return Color::white();
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], 1.0f};
}

}  // namespace sv
