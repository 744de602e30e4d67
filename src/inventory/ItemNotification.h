#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "widgets/Picture.h"

namespace sv {

// "+N" with the item's icon. Its template's effect (the feedback player on the same object,
// started here) animates it and switches it off when done; the notification then removes
// itself.
class ItemNotification : public Component {
 public:
  Ref<Image> itemImage;
  Ref<Text> itemText;

  void Load(const std::string& text, const Picture& sprite);

  void Start() override;
  void OnDisable() override;
};

}  // namespace sv
