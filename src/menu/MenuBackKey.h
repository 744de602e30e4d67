#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

class GameObject;
class MenuManager;

// The phone's Back button (Esc on a desktop) on the menu: it closes the topmost open window,
// else does what the current screen's Back button does. A key that ended a text edit is the
// field's, not a step back.
class MenuBackKey : public Component {
 public:
  MenuManager* menu = nullptr;
  std::vector<Ref<GameObject>> windows;  // later ones drawn over earlier ones
  std::map<int, std::function<void()>> back;  // per menu unit

  // One step back, as the key does.
  void Back();
  void Update() override;
  void LateUpdate() override;

 private:
  bool editing_ = false;
};

}  // namespace sv
