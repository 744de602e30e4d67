#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Templates.h"
#include "platform/time/Routine.h"

namespace sv {

class Collider;
class InventoryItem;
class OffscreenMarker;

// Points the player at things in the world. An item hint marks every deposit of the item
// within reach and says where else it can be had (the station that crafts it, or how many
// deposits were found); it vanishes after a while of game time. A navigation target is a
// placed object a quest leads to: its marker stays until the player walks up to it, which
// reports "locate" and the object's kind.
class HintManager : public Component {
 public:
  static inline HintManager* instance = nullptr;
  static constexpr float kHintSeconds = 7.5f;
  static constexpr float kPermanentSeconds = 999.0f;
  static constexpr float kSearchRadius = 20.0f;
  static constexpr float kArrivalDistance = 3.0f;
  // A permanent hint looks again this often for deposits that came within reach.
  static constexpr float kRescanSeconds = 2.0f;

  // A crafting station as the hint consults it: its name key and what its recipes make.
  struct CraftBuilding {
    std::string Name;
    std::vector<const InventoryItem*> products;
  };

  // Scene values.
  Prefab hintTemplate;  // a Hint with its OffscreenMarker
  std::vector<CraftBuilding> craftBuildings;

  std::vector<Ref<GameObject>> hints;                   // the markers of the item hint shown
  std::vector<Ref<OffscreenMarker>> navigationTargets;  // still to be reached, in order

  static void ShowHint(const InventoryItem* item);
  void ShowHitPermanent(const InventoryItem* item);
  // Leads the player to the placed object whose name contains `name`; ignored when nothing
  // placed matches or it has no marker.
  void AddNavigationTo(const std::string& name);
  void RemoveHints();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Show(const InventoryItem* item, float seconds);
  // Marks the deposits of `item` within reach that have no marker yet; returns how many.
  int MarkDeposits(const InventoryItem* item);
  Routine Countdown(const InventoryItem* item, float seconds);
  RoutineHandle countdown_;
  std::vector<Ref<Collider>> marked_;  // the colliders of `hints`, in step
  int hintRequestToken_ = 0;
};

}  // namespace sv
