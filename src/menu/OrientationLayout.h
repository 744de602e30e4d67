#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace sv {

class CanvasScaler;

// Keeps a canvas laid out for the screen's shape: a 1280 x 720 reference in landscape and
// 720 x 1280 in portrait, so a button keeps its size under the finger when the phone turns;
// and tells the scene's own layout code (`changed`, with true for portrait) when it flips.
class OrientationLayout : public Component {
 public:
  CanvasScaler* scaler = nullptr;
  Event<bool> changed;

  bool portrait() const { return portrait_; }
  // Applies the current shape now, raising `changed` when it differs from the last one.
  void Refresh(bool force = false);

  void Start() override { Refresh(true); }
  void LateUpdate() override { Refresh(); }

 private:
  bool portrait_ = false;
  bool applied_ = false;
};

}  // namespace sv
