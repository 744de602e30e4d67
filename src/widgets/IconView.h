#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace sv {

// How the icon camera should see a template whose natural pose shows little from the front
// (a building seen level shows its walls, not its roof): while its icon is drawn, the
// instance is turned by `rotation`. Nothing else reads it.
class IconView : public Component {
 public:
  IconView() { SetFrameCalls(false); }
  Quaternion rotation{1, 0, 0, 0};
};

}  // namespace sv
