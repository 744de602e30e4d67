#pragma once

#include "platform/scene/Component.h"

namespace sv {

// Clips drawing and pointer hits below its element to the element's rectangle
// (a scroll view's viewport).
class RectMask2D : public Component {};

}  // namespace sv
