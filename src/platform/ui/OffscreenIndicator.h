#pragma once

#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/UIGeometry.h"

namespace sv {

class IndicatorGraphic;
class Image;
class OffscreenMarker;
class Text;
class Transform;

// Draws a pointer for every enabled OffscreenMarker: a box round the marked point while the
// main camera sees it, otherwise an arrow at the nearest screen edge turned toward it (a
// point behind the camera is pointed at through the opposite edge). Beside each goes the
// distance in metres and the marker's picture, both kept upright. Put it on an element
// that fills its canvas, under the panels and buttons beside it in its parent: pointers keep
// clear of those (one whose object is hidden under a panel points at it from the panel's
// edge), and a distance that would cover a nearer one's moves below it or, with no room,
// is left out. Its pointers are pooled children.
class OffscreenIndicator : public Component {
 public:
  struct Placement {
    bool onScreen = false;
    Vector2 position{0, 0};  // screen pixels, origin bottom-left
    float angle = 0.0f;      // degrees anticlockwise from screen right (arrows)
  };
  // Where the pointer for a point goes: `screenPoint` is the camera's projection (x, y in
  // pixels, z the depth, negative behind the camera); pointers keep `margin` pixels from
  // the edges.
  static Placement Place(const Vector3& screenPoint, Vector2 screenSize, float margin);
  // The distance rounded down and " m"; nothing for a negative distance.
  static std::string DistanceLabel(float distance);

  // Distances are measured from here (the astronaut); from the camera when unset.
  Ref<GameObject> distanceFrom;
  // Canvas units.
  float edgeMargin = 48.0f;
  float boxSize = 70.0f;
  float arrowSize = 38.0f;
  float imageSize = 38.0f;
  float labelSize = 18.0f;
  float clearGap = 6.0f;  // between a pointer and a panel it keeps clear of

  int ShownCount() const { return shown_; }
  void LateUpdate() override;

 private:
  struct Slot {
    Ref<GameObject> root;
    IndicatorGraphic* graphic = nullptr;
    Text* label = nullptr;
    Ref<GameObject> pictureRoot;
    Image* disc = nullptr;
    Image* picture = nullptr;
  };
  // One pointer as it will be drawn, in canvas units (origin bottom-left).
  struct Pointer {
    const OffscreenMarker* marker = nullptr;
    bool box = false;
    bool turned = false;  // a box moved off its object, now an arrow pointing at it
    Vector2 at{0, 0};
    Vector2 target{0, 0};  // where the marked point is drawn
    float angle = 0.0f;
    float distance = 0.0f;
    std::string text;
    float labelWidth = 0.0f;
    Vector2 pictureAt{0, 0}, labelAt{0, 0};  // from `at`
    bool labelShown = false;
    bool pictureShown = true;
  };
  void Arrange(Pointer& p) const;
  Rect Footprint(const Pointer& p) const;
  Rect LabelRect(const Pointer& p, Vector2 labelAt) const;
  std::vector<Rect> PanelsAbove() const;
  void KeepClear(Pointer& p, const std::vector<Rect>& panels, Vector2 canvasSize) const;
  void PlaceLabels(std::vector<Pointer>& pointers, const std::vector<Rect>& panels,
                   Vector2 canvasSize) const;
  Slot& SlotAt(size_t i);
  std::vector<Slot> pool_;
  int shown_ = 0;
};

}  // namespace sv
