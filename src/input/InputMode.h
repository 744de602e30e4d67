#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Object.h"

namespace sv {

// One way of using the screen during play: the planet view, the inventory, the crafting menu,
// building placement, and so on. Exactly one is selected at a time through BaseInputMode;
// a mode's touch handlers act only while ModeEnabled is true.
class InputMode : public Component {
 public:
  // Shown while this mode is selected, hidden otherwise (scene-wired).
  std::vector<Ref<GameObject>> modeObjects;
  Event<> onSelected;
  Event<> onDeselected;
  // One-shot callbacks added by code: run at the next selection of this mode, then dropped.
  std::vector<std::function<void()>> OnSelectedOnce;

  bool ModeEnabled() const { return modeEnabled_; }

  // Turn-on and turn-off sequences; the registry calls them.
  void SelectMode();
  void DeselectMode();
  // Toggles through the registry.
  void TriggerMode();

  // Registers with the registry. Modes with their own Awake call InitializeInputMode themselves.
  void Awake() override;

 protected:
  virtual void OnSelectMode() {}
  virtual void OnDeselectMode() {}

 private:
  bool modeEnabled_ = false;
};

}  // namespace sv
