#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

class Text;

// A message window that stays until the player closes it. Belongs to its scene.
class Dialog : public Component {
 public:
  static inline Dialog* instance = nullptr;

  Text* text = nullptr;     // scene-wired
  Ref<GameObject> dialog;   // scene-wired: the window

  static void ShowDialog(const std::string& msg);
  void CloseDialog();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace sv
