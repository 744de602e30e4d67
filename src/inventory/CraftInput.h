#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "input/InputMode.h"
#include "inventory/ICraftStation.h"
#include "inventory/InventorySlot.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "widgets/ScrollSnap.h"

namespace sv {

class FeedbackPlayer;

// The crafting menu of a station: its recipes in a carousel, the selected recipe's cost
// ("name [have/need]" per ingredient and the energy line), the craft button, and while the
// station works a progress bar in place of the cost list. A rewarded ad buys ten minutes of
// game time during which crafts finish at once.
class CraftInput : public InputMode {
 public:
  inline static CraftInput* Instance = nullptr;
  static constexpr float instantCraftingTimeConst = 600.0f;
  static constexpr float kCraftSeconds = 30.0f;
  static constexpr float kCraftedToastSeconds = 3.0f;

  // Scene references.
  Ref<GameObject> content;  // carousel content for the recipe slots
  Prefab slotTemplate;      // an InventorySlot
  Ref<ScrollSnap> scrollSnap;
  Prefab receiptSlotTemplate;  // an InventorySlot
  Prefab energySlotTemplate;   // a UISlot
  Ref<GameObject> receiptListContent;
  Ref<Text> energyCountText;
  Ref<FeedbackPlayer> notEnoughResources;
  Ref<GameObject> receiptList;
  Ref<GameObject> craftAnimation;
  Ref<Button> craftButton;
  Ref<Slider> craftProgress;
  Ref<Text> buyInstantCraftingText;
  Ref<Text> isInstantCraftingText;
  Ref<GameObject> buyInstantCrafting;
  Ref<GameObject> isInstantCrafting;

  // State.
  Ref<Component> selectedBuilding;  // carries the station whose menu is open
  ICraftStation::Recipes itemsToCraft;
  std::vector<Ref<InventorySlot>> slots;
  int32_t selectedID = 0;
  std::vector<Ref<GameObject>> receiptItems;
  float instantCraftingTime = 0;

  bool IsInstantCrafting() const { return instantCraftingTime > 0; }
  // The open station, or null (none, or demolished since).
  ICraftStation* Station() const;

  static void OpenCraftingMenu(ICraftStation& building);
  void OnSelectedBuilding(int id);
  void UpdateReceipt(int id);
  // Pays and starts the selected recipe when the ingredients are there, the station is idle
  // and its batteries hold the energy; refuses with the error cue otherwise. True if started.
  bool CraftItem();
  void InstantCraftingGetAd();
  void InstantCraftingRewarded();
  // Why the selected recipe cannot start now (Ok when it can).
  enum class Refusal { Ok, NoStation, NoRecipe, MissingItems, Busy, NoEnergy };
  Refusal CanCraft() const;

  // "{0}" of "instprcss": whole minutes left.
  static int MinutesLeft(float seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 protected:
  void OnSelectMode() override;

 private:
  void RefreshOfferText();
  void RefreshEnergyLine();
  void ClearReceipt();
  void ClearSlots();
  void ShowOffer();
  Ref<UISlot> energySlot_;
  int32_t energyCost_ = 0;
  int selectionToken_ = 0;
  int languageToken_ = 0;
  Ref<ScrollSnap> subscribedSnap_;
};

}  // namespace sv
