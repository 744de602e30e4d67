#pragma once

#include "platform/math/Math.h"

namespace sv {

class ParticleSystem;
class Resource;

// What a mineable resource needs of the astronaut: the player component implements it and
// sets `Instance` while it lives. Kept here so resources (and the enemies built on them) do
// not depend on the player module, which in turn calls the resource's ConnectPlayer.
class IMiningPlayer {
 public:
  inline static IMiningPlayer* Instance = nullptr;

  virtual ~IMiningPlayer() = default;
  virtual Vector3 GetPosition() const = 0;
  // Makes `resource` the mining target and walks toward its target point.
  virtual void SetDestinationResource(Resource* resource) = 0;
  // Disconnects from the target, hides the laser and the target marker.
  virtual void UnsetDestinationResource() = 0;
  // Stops walking; the particle stream (or none) is pulled to the astronaut.
  virtual void StartMineResource(ParticleSystem* particles) = 0;
};

}  // namespace sv
