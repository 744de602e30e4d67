#pragma once

#include "input/InputMode.h"
#include "platform/scene/Object.h"

namespace sv {

class BeaconBuilding;
class InputField;

// The beacon mode: a text field with the beacon's name and three buttons: save the name,
// make the beacon the checkpoint, or cancel. Leaving by any of them returns to the planet
// view; only saving changes the name.
class BeaconInput : public InputMode {
 public:
  static inline BeaconInput* Instance = nullptr;

  Ref<InputField> beaconName;
  Ref<BeaconBuilding> currentBeacon;

  void OpenBeacon(BeaconBuilding* building);
  void Save();
  void SetSpawnpoint();
  void Cancel();

  void Awake() override;
  void OnDestroy() override;

 protected:
  void OnSelectMode() override;

 private:
  void ShowName();
};

}  // namespace sv
