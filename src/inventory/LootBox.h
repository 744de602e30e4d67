#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/IObjectClickable.h"
#include "inventory/InventoryItemData.h"
#include "platform/math/Math.h"
#include "platform/random/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

class FeedbackPlayer;
class GameObject;
class InventoryItem;
class ParticleSystem;
struct LootTableDef;
struct Sprite;

// A crate on a planet. Walking to it opens it: each entry of its loot table is rolled on
// its own, what is won goes into the inventory with a burst of the won items' icons, and the
// crate goes away, to stand there again 200 seconds later.
class LootBox : public Component, public IObjectClickable {
 public:
  static constexpr float kHideAfter = 1.5f;
  static constexpr float kRespawnSeconds = 200.0f;

  struct RandomItemData {
    InventoryItem* Item = nullptr;
    float Chance = 0;           // of winning the entry, 0 to 1
    Vector2 RandomCount{0, 0};  // lowest and highest count; the draw is truncated
  };

  // The icon of an item for the burst (the scene knows the rendered icons); none: a plain
  // particle in the burst.
  static std::function<std::shared_ptr<Sprite>(const InventoryItem*)>& iconSprite();

  Ref<GameObject> boxModel;
  Ref<ParticleSystem> lootParticle;
  Ref<FeedbackPlayer> breakLootAnimation;
  std::vector<RandomItemData> lootItems;
  bool isSpawned = true;

  // The table of the content, resolved in the item catalogue (unknown items are skipped).
  void SetLootTable(const LootTableDef& table);
  // Rolls every entry once, in order: the stacks won (a count may be 0). `draws` gives
  // Value() in [0, 1] and Range(min, max) in [min, max], both ends included (the shared
  // generator in play).
  template <class Draws>
  static std::vector<InventoryItemData> Roll(const std::vector<RandomItemData>& items,
                                             Draws& draws) {
    std::vector<InventoryItemData> drop;
    for (const RandomItemData& entry : items) {
      // The draw may come out at exactly 1: a sure entry is won all the same.
      const float draw = draws.Value();
      if (!(entry.Chance > draw || entry.Chance >= 1.0f)) continue;
      const float count = draws.Range(entry.RandomCount.x, entry.RandomCount.y);
      drop.emplace_back(entry.Item, static_cast<int32_t>(count));
    }
    return drop;
  }
  // The arrival action: opens the box.
  void OpenBox();

  void OnClick() override {}
  bool CanWalk() override { return isSpawned; }
  std::function<void()> OnDestinatedEvent() override;

 private:
  Routine Respawn();
};

}  // namespace sv
