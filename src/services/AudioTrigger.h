#pragma once

#include "core/Sounds.h"
#include "platform/scene/Component.h"

namespace sv {

// Lets a scene element (a button, an animation signal) play a cue without code of its own.
class AudioTrigger : public Component {
 public:
  Sounds sound = Sounds::clickButton;
  void Play();
};

}  // namespace sv
