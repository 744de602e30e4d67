#pragma once

#include <cstdint>
#include <vector>

#include "buildings/ElectricityBase.h"
#include "core/IObjectClickable.h"
#include "inventory/InventoryItemData.h"

namespace sv {

class FeedbackPlayer;
class OreResource;
class ParticleSystem;
class WorldLabel;

// A mechanism that mines the ore deposits around it. While placed it shows its reach, a line
// to every deposit in reach and what it would yield; once built it drills whenever its
// batteries hold enough and its storage has room, putting one load of a randomly chosen kind
// of ore in store. Walking to it collects the store.
class DrillBuilding : public ElectricityBase, public IObjectClickable {
 public:
  static constexpr int32_t kEnergyPerStep = 10;  // paid at each step, whatever the threshold
  static constexpr float kRetrySeconds = 2.0f;

  // Authored on the template.
  float drillRadius = 9;
  int drillLayerMask = ~0;  // what the reach test sees (trigger volumes count)
  Ref<GameObject> previewSphere;
  Ref<LineRenderer> lineTemplate;
  Ref<WorldLabel> resourcesLabel;  // the panel: the yield list, then the storage
  Ref<ParticleSystem> lootParticle;
  Ref<FeedbackPlayer> mineAnimation;  // optional
  Ref<GameObject> head;               // the drill head: turns while drilling
  int32_t energyPerMinedItem = 10;
  float miningTime = 25;
  int32_t storage = 30;

  // State.
  std::vector<Ref<LineRenderer>> resourceLines;
  std::vector<Ref<OreResource>> nearbyResources;  // one entry per volume in reach
  std::vector<InventoryItemData> inventoryData;   // the yield list: one stack per kind
  std::vector<InventoryItemData> minedItems;      // the storage, in order of first arrival
  bool built = false;

  // Surveys the reach: deposits in it and the yield list.
  void GetResources();
  void ShowRecources();
  void DrawLinesToResources();
  void HideWires();
  // Starts a step when the batteries, the storage and the reach allow; true if started.
  bool TryMine();
  bool IsMining() const { return mineProcess_.IsRunning(); }
  int32_t StoredCount() const;
  // The arrival action: everything in store goes to the inventory.
  void Collect();

  // The Extras payload: {"energy":n,"minedItems":[{"itemID":"5","count":3}]}: the store
  // survives a reload (a record without it loads with an empty store).
  std::string GetExtraData() const override;
  void LoadExtraData(const std::string& data) override;

  void OnPreviewed() override;
  void OnInitializedElectricityBase() override;
  void OnUpdate() override;
  void OnClick() override {}
  bool CanWalk() override { return true; }
  std::function<void()> OnDestinatedEvent() override;

 private:
  Routine WaitForPlanet();
  Routine MiningLoop();
  Routine MiningStep(int32_t roomBase);
  RoutineHandle planetWait_;
  RoutineHandle mineProcess_;
};

}  // namespace sv
