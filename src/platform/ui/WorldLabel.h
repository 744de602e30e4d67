#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace sv {

// A text that stands at a world position (this object's, plus `offset`) and always faces
// the camera: it is projected to the screen each frame and drawn beneath the canvases.
// Sizes are in canvas units of the reference canvas scale (UI scale factor 1 = pixels).
class WorldLabel : public Component {
 public:
  WorldLabel() { SetFrameCalls(false); }
  std::string text;
  float fontSize = 24;
  bool bold = false;
  Color color = Color::white();
  Vector3 offset{0, 0, 0};
  // A dark box behind the text keeps it readable over bright ground.
  Color background = Color(0, 0, 0, 0.45f);
  float padding = 4;

  // The screen point it is drawn at this frame; false when behind the camera.
  bool ScreenPosition(Vector2& screen) const;

  static const std::vector<WorldLabel*>& All();
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace sv
