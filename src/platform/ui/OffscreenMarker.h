#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace sv {

// Asks the off-screen indicator for a pointer to this object: a box round it while it is on
// screen, an arrow at the nearest screen edge while it is not, with its distance and an
// optional picture. Enabling the component shows the pointer, disabling it hides it.
class OffscreenMarker : public Component {
 public:
  Color color = Color(1.0f, 0.85f, 0.2f, 1.0f);
  bool showBox = true;
  bool showArrow = true;
  bool showDistance = true;
  // A picture beside the pointer: a texture, or with texture 0 a tile of imageColor.
  bool showImage = false;
  UITextureId image = 0;
  Color imageColor = Color::white();
  Vector3 offset{0, 0, 0};  // from the object's position to the point marked

  Vector3 TargetPosition() const;

  // Every enabled marker, in the order enabled.
  static const std::vector<OffscreenMarker*>& All();
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace sv
