#pragma once

#include "platform/scene/Object.h"

namespace sv {

class IMiningPlayer;
class Resource;

// The player's side of mining: the resource it is sent to and whether it stands close enough
// to be connected. The player calls Update once a frame with its distance to the target
// marker (taken before the marker moves) and acts on the answer: block its facing while
// connected, drop a target that turned out broken, walk back after stepping away.
class ResourceLink {
 public:
  static constexpr float kConnectDistance = 4.0f;

  enum class Step {
    None,          // nothing changed
    Connected,     // mining started
    Broken,        // the target is broken: drop it
    Disconnected,  // stepped 4 or more away while mining
    Away,          // not connected and 4 or more away: keep walking to it
  };

  Resource* resource() const { return resource_.get(); }
  bool connected() const { return connected_ && resource_; }

  // A different resource first drops the current one. True when the target changed.
  bool Set(Resource* resource);
  // Disconnects if connected and forgets the target.
  void Unset();
  Step Update(float distance, IMiningPlayer& player);

 private:
  Ref<Resource> resource_;
  bool connected_ = false;
};

}  // namespace sv
