#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/UIGeometry.h"

namespace sv {

class RectTransform;

// The root of a screen-space interface. Its rectangle covers the screen in canvas units
// (screen pixels divided by the scale factor, which a CanvasScaler on the same object sets).
// Canvases draw in `sortingOrder`, lowest first; equal orders keep their creation order.
class Canvas : public Component {
 public:
  int sortingOrder = 0;

  float scaleFactor() const;
  Vector2 screenSize() const;
  // The canvas area in canvas units.
  Vector2 size() const { return screenSize() / scaleFactor(); }
  Vector2 ScreenToCanvas(Vector2 screen) const;
  Vector2 CanvasToScreen(Vector2 canvasPoint) const;
  RectTransform& rectTransform() const;

  // Recomputes every rectangle below this canvas (layout groups and size fitters included).
  void UpdateLayout();
  // Every enabled canvas, in drawing order.
  static std::vector<Canvas*> AllCanvases();
  static void ForceUpdateCanvases();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace sv
