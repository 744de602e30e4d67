#pragma once

#include <optional>

#include "platform/scene/Component.h"
#include "platform/ui/UIGeometry.h"

namespace sv {

class Canvas;
class RectTransform;

// Where the planet view's own pieces sit, in the interface canvas's units with the origin at
// the bottom left. Pause and the quest button make a column in the top-left corner; beside
// pause the health bar, and under the bar a slot of the save indicator's own, wide enough for
// its longest text in every shipped language; beside the quest button its panel. The toast
// keeps its place at the top: when it reaches over that block (upright it spans the width),
// the block moves down under it. The bottom row keeps to the corners.
struct HudRects {
  Rect pause, questButton, questPanel, health, save, inventory, build, myLocation;
};

// Keeps the pieces of the interface canvas it sits on in the places `Arrange` gives, again
// whenever the canvas size or the toast's place changes (a turn of the device, a resize).
class HudLayout : public Component {
 public:
  static constexpr float kSaveWidth = 164;
  static HudRects Arrange(Vector2 canvasSize, std::optional<Rect> toast);

  Canvas* canvas = nullptr;          // scene-wired: the interface
  RectTransform* hud = nullptr;      // scene-wired: the planet view's panel
  RectTransform* indicator = nullptr;  // scene-wired: the save indicator, over every panel

  void LateUpdate() override;
  // Applies the layout now; for the scene's build and for tests.
  void Apply();
  // The toast's rectangle in this canvas's units, wherever it is on screen.
  std::optional<Rect> ToastRect() const;

 private:
  Vector2 lastSize_{-1, -1};
  std::optional<Rect> lastToast_;
  bool applied_ = false;
};

}  // namespace sv
