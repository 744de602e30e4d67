#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

class GameObject;
class Text;

// A yes-or-no window for an action that cannot be undone: nothing happens until the player
// confirms, and closing the window in any other way (cancel, Back) does nothing at all.
class ConfirmWindow : public Component {
 public:
  Ref<GameObject> window;  // the dimmed window, hidden until asked
  Ref<Text> message;

  void Ask(const std::string& text, std::function<void()> onConfirm);
  void Confirm();
  void Cancel();
  bool IsOpen() const;

 private:
  std::function<void()> onConfirm_;
};

}  // namespace sv
