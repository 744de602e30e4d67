#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace sv {

// Carried by every object template that planets place or spawn.
class Spawnable : public Component {
 public:
  // The kind of object; "locate" followed by it is its quest action.
  std::string ID;
  // How far along the surface normal the object stands.
  float SpawnOffset = 0;
};

}  // namespace sv
