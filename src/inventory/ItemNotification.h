#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "widgets/Picture.h"

namespace sv {

// "+N" with the item's icon. Its template animates it and switches it off when done; the
// notification then removes itself. `lifetime` is for templates without an animation.
class ItemNotification : public Component {
 public:
  Ref<Image> itemImage;
  Ref<Text> itemText;
  float lifetime = 0.0f;  // seconds of game time; 0: the template's animation decides

  void Load(const std::string& text, const Picture& sprite);

  void Start() override;
  void OnDisable() override;
};

}  // namespace sv
