#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

class LineRenderer;

// One floating health bar: a dark back and a coloured fill drawn as two ribbons that lie
// across the screen, `lift` above the thing it hangs on.
class HealthDisplayUnit : public Component {
 public:
  Ref<LineRenderer> back;
  Ref<LineRenderer> fill;
  float width = 1.6f;
  float lift = 1.6f;

  void SetFilled(float value);
  float GetFilled() const { return filled_; }

  void LateUpdate() override;

 private:
  float filled_ = 1.0f;
};

}  // namespace sv
