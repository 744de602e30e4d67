#pragma once

#include "platform/scene/Component.h"

namespace sv {

// Overrides what layout groups and size fitters read from an element. A negative value
// means "not set"; `ignoreLayout` takes the element out of its parent's group.
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;
};

}  // namespace sv
