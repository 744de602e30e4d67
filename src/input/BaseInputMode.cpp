/*
 * Registering a mode appends it to the list switched off. A selection walks the whole list,
 * turning the chosen mode on and the others off, and a deselection hands over to the default mode
 * through that same walk.
 */
#include "input/BaseInputMode.h"

#include "input/InputMode.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sv {

void BaseInputMode::InitializeInputMode(InputMode* mode) {
  modes.emplace_back(mode);
  mode->DeselectMode();
}

int BaseInputMode::IndexOf(const InputMode* mode) {
  // A destroyed mode's slot reads as null, so a null argument is refused here instead of matching
  // such a slot.
  for (size_t i = 0; i < modes.size(); ++i)
    if (modes[i].get() == mode && mode) return static_cast<int>(i);
  return -1;
}

void BaseInputMode::SelectMode(InputMode* mode) { SelectMode(IndexOf(mode)); }

void BaseInputMode::SelectMode(int id) {
  // A mode destroyed without UnloadModes keeps its slot (IDs stay stable) but is skipped.
  for (size_t i = 0; i < modes.size(); ++i) {
    InputMode* m = modes[i].get();
    if (!m) continue;
    if (static_cast<int>(i) == id) {
      m->SelectMode();
      SelectedModeID = id;
    } else {
      m->DeselectMode();
    }
  }
  InputMode* selected = SelectedMode();
  Log::Info("Selected mode:" + (selected ? selected->gameObject().name : std::string("(none)")));
}

void BaseInputMode::DeselectMode(InputMode* mode) { DeselectMode(IndexOf(mode)); }

void BaseInputMode::DeselectMode(int id) {
  // An unregistered mode arrives as -1 from IndexOf and leaves the selection untouched.
  if (id < 0 || id >= static_cast<int>(modes.size())) return;
  if (InputMode* m = modes[id].get()) m->DeselectMode();
  // Cleared first, so that without a live default SelectedMode() returns nullptr.
  SelectedModeID = -1;
  if (InputMode* d = defaultMode.get()) SelectMode(d);
}

void BaseInputMode::SetDefaultMode(InputMode* mode) { defaultMode.Reset(mode); }

void BaseInputMode::UnloadModes() {
  modes.clear();
  SelectedModeID = -1;
}

InputMode* BaseInputMode::SelectedMode() {
  if (SelectedModeID < 0 || SelectedModeID >= static_cast<int>(modes.size())) return nullptr;
  return modes[SelectedModeID].get();
}

}  // namespace sv
