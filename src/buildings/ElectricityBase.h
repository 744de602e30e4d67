#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "buildings/BuildingBase.h"
#include "platform/storage/Json.h"

namespace sv {

class Camera;
class LineRenderer;
class ParticleSystem;
class WorldLabel;

// A powered building. Sources make one unit at a time on their timer and hand it to the
// batteries wired to them in turn; batteries keep units up to their capacity and show the
// count on a label; mechanisms draw from the batteries wired to them when they work. Wires
// run from upstream to downstream (source -> battery -> mechanism) and are made by proximity
// whenever a building is placed, loaded or removed.
class ElectricityBase : public BuildingBase {
 public:
  enum class ElectricityType : int32_t { source = 0, battery = 1, mechanism = 2 };

  struct WireUnit {
    Ref<ElectricityBase> Base;  // the downstream building
    Ref<::sv::LineRenderer> LineRenderer;
  };

  // The Extras payload: {"energy":n}.
  struct SaveData {
    int32_t energy = 0;
  };

  // Authored on the template.
  ElectricityType Type = ElectricityType::mechanism;
  float wireRadius = 0;  // reach of this building's wires; the battery label's range
  float energyTime = 0;  // seconds per unit, sources
  float rainEnergyTimeMultiplier = 1;
  Ref<ParticleSystem> rainEnergyMultiplierParticle;
  Ref<ParticleSystem> energyParticle;
  int32_t energyUnitsMax = 0;
  Ref<GameObject> energyCanvas;  // the battery's label
  Ref<WorldLabel> energyText;
  Ref<LineRenderer> wireTemplate;
  // Where wires meet this building, in its own frame: above the ground, or a wire between
  // two buildings on a curved planet runs under the surface.
  Vector3 wireAnchor{0, 0, 0};

  // State.
  int32_t energyUnits = 0;
  Ref<Camera> camera;
  std::vector<WireUnit> wires;                           // to downstream buildings
  std::vector<Ref<ElectricityBase>> connectedBuildings;  // upstream, in order of wiring
  int32_t transferId = -1;
  bool GenerateEnergy = true;

  // Every initialized live electricity building, in order of initialization.
  static const std::vector<ElectricityBase*>& Live();

  // Sum of the stock of the upstream buildings: what a mechanism can spend now.
  int32_t GetEnergyCount() const;
  // Takes `energy`; returns the shortfall (0 when it was all there).
  int32_t TryDecreaseEnergy(int32_t energy);
  // Pays `energy` from connectedBuildings in order; returns what could not be paid.
  int32_t PayEnergy(int32_t energy);
  void RefilEnergy();
  const std::vector<Ref<ElectricityBase>>& GetConnectedBuildings() const {
    return connectedBuildings;
  }
  void ConnectWire(ElectricityBase* upstream);

  // Wires this building to the downstream buildings within its reach.
  void RenderWires();
  // Re-wires every upstream building that might reach this one.
  void RenderInput();
  // Whether `downstream` lies within this building's reach (some volume of it does).
  bool Reaches(const ElectricityBase& downstream) const;
  static bool CanWire(ElectricityType from, ElectricityType to);
  Vector3 WirePoint() const;

  void TransferEnergy();
  void RecieveEnergy();
  void UpdateLabel();

  std::string GetExtraData() const override;
  void LoadExtraData(const std::string& data) override;
  void CopyStateTo(BuildingBase& fresh) const override;
  void OnPostDestroy() override;

  void Update() override;

  // For kinds that work (drill, crafting station, turret).
  virtual void OnUpdate() {}
  virtual void OnInitializedElectricityBase() {}

 protected:
  void OnInitialize() override;

 private:
  Routine GenerationLoop();
  LineRenderer* MakeWire(const ElectricityBase& to);
  void DropWireTo(const ElectricityBase* downstream);
  void Disconnect(const ElectricityBase* upstream);
  void UpdateLabelVisibility();
  bool generating_ = false;
};
SV_JSON_RECORD(ElectricityBase::SaveData, energy)

}  // namespace sv
