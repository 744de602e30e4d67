/*
 * Switches a single mode on or off. The flag changes first, then the scene objects, the subclass
 * hook and finally the event, so listeners see the mode's new state.
 */
#include "input/InputMode.h"

#include "input/BaseInputMode.h"
#include "platform/scene/GameObject.h"

namespace sv {

void InputMode::Awake() { BaseInputMode::InitializeInputMode(this); }

void InputMode::SelectMode() {
  modeEnabled_ = true;
  for (auto& object : modeObjects)
    if (object) object->SetActive(true);
  OnSelectMode();
  onSelected.Invoke();
  if (!OnSelectedOnce.empty()) {
    // Looping over a copy stays valid when a callback adds to the list.
    auto callbacks = OnSelectedOnce;
    for (auto& callback : callbacks)
      if (callback) callback();
    OnSelectedOnce.clear();
  }
}

void InputMode::DeselectMode() {
  modeEnabled_ = false;
  for (auto& object : modeObjects)
    if (object) object->SetActive(false);
  OnDeselectMode();
  onDeselected.Invoke();
}

void InputMode::TriggerMode() {
  if (modeEnabled_)
    BaseInputMode::DeselectMode(this);
  else
    BaseInputMode::SelectMode(this);
}

}  // namespace sv
