/*
 * Edits one beacon at a time: OpenBeacon stores it and fills the field, and each button ends by
 * leaving the mode. Text typed into the field reaches the beacon only through Save.
 */
#include "buildings/BeaconInput.h"

#include "buildings/BeaconBuilding.h"
#include "input/BaseInputMode.h"
#include "platform/scene/ClassInstance.h"
#include "platform/ui/InputField.h"

namespace sv {

void BeaconInput::Awake() {
  ClaimNewestInstance(Instance, this);
  InputMode::Awake();
}

void BeaconInput::OnDestroy() {
  ReleaseInstance(Instance, this);
}

// Runs both on opening and on mode selection, so the field shows the beacon's current name
// whichever comes first.
void BeaconInput::ShowName() {
  BeaconBuilding* beacon = currentBeacon.get();
  if (InputField* field = beaconName.get(); field && beacon)
    field->SetTextWithoutNotify(beacon->BeaconName);
}

void BeaconInput::OpenBeacon(BeaconBuilding* building) {
  currentBeacon.Reset(building);
  ShowName();
}

void BeaconInput::OnSelectMode() {
  ShowName();
}

void BeaconInput::Save() {
  BeaconBuilding* beacon = currentBeacon.get();
  if (beacon && beaconName) beacon->SetBeaconName(beaconName->text());
  BaseInputMode::DeselectMode(this);
}

void BeaconInput::SetSpawnpoint() {
  if (BeaconBuilding* beacon = currentBeacon.get()) beacon->SetCheckpoint();
  BaseInputMode::DeselectMode(this);
}

void BeaconInput::Cancel() {
  BaseInputMode::DeselectMode(this);
}

}  // namespace sv
