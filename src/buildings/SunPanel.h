#pragma once

#include "platform/scene/Component.h"

namespace sv {

// Marks the part of a template that turns to the sun (the solar panel's leaves).
class SunPanel : public Component {
 public:
  SunPanel() { SetFrameCalls(false); }
};

}  // namespace sv
