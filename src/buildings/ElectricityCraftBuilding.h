#pragma once

#include <cstdint>
#include <string>

#include "buildings/ElectricityBase.h"
#include "core/IObjectClickable.h"
#include "inventory/ICraftStation.h"
#include "platform/storage/Json.h"

namespace sv {

class AnimationPlayer;
class ParticleSystem;
class WorldLabel;

// A crafting station: a mechanism with its own recipes. Tapping it opens the crafting menu,
// which pays for a craft and starts it here; the station works for the craft's time (a
// floating label with the product and its progress, a glowing light, particles), then puts
// the product into the inventory. One craft at a time; an unfinished one is saved with the
// time left and resumes on load.
class ElectricityCraftBuilding : public ElectricityBase, public IObjectClickable, public ICraftStation {
 public:
  // The Extras payload: {"energy":n,"craftingItem":{"craftId":i,"time":t}}, -1/-1 when idle.
  struct SaveData {
    struct CraftingProgress {
      int32_t craftId = -1;
      float time = -1;
    };
    int32_t energy = 0;
    CraftingProgress craftingItem;
  };

  // Authored on the template.
  Recipes itemsToCraft;
  Ref<GameObject> Canvas;         // the floating panel shown while crafting
  Ref<WorldLabel> CraftingSlot;   // the product being made and how far along it is
  Ref<AnimationPlayer> animator;  // optional
  std::string craftAnimation;     // the clip played while crafting
  Ref<ParticleSystem> workingParticle;  // optional
  Ref<GameObject> glow;  // the station's light: pulses while it works
  // The longest craft a save may resume (a longer saved time is cut to it).
  float maxCraftTime = 30;

  // State.
  float craftProgress = 0;
  float endTime = 0;
  bool isCrafting = false;
  InventoryItemData craftingItem;
  int32_t craftingID = 0;

  // ICraftStation.
  Component& StationComponent() override { return *this; }
  const Recipes& GetRecipes() const override { return itemsToCraft; }
  bool IsCraftingProcess() const override { return isCrafting; }
  int32_t GetCraftID() const override { return craftingID; }
  float GetCraftProgress() const override;
  int32_t StationEnergy() const override { return GetEnergyCount(); }
  int32_t PayStationEnergy(int32_t energy) override { return PayEnergy(energy); }
  // Ignored while a craft runs or for a recipe the station does not have; a time of 0 or
  // less finishes within the call.
  void StartCrafting(int32_t craftID, float time) override;

  // Taps.
  void OnClick() override;
  bool CanWalk() override { return false; }
  std::function<void()> OnDestinatedEvent() override { return {}; }

  std::string GetExtraData() const override;
  void LoadExtraData(const std::string& data) override;

  void OnEnable() override;
  void OnUpdate() override;

 private:
  Routine Crafting(float time);
  void FinishCraft();
  void ShowProgress();
  RoutineHandle crafting_;
};
SV_JSON_RECORD(ElectricityCraftBuilding::SaveData::CraftingProgress, craftId, time)
SV_JSON_RECORD(ElectricityCraftBuilding::SaveData, energy, craftingItem)

}  // namespace sv
