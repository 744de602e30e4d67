/*
 * Turns the player's distance into connect and disconnect calls on one target, using connected_ to
 * act only when the range is crossed.
 */
#include "inventory/ResourceLink.h"

#include "inventory/Resource.h"

namespace sv {

bool ResourceLink::Set(Resource* resource) {
  if (resource_.get() == resource) return false;
  Unset();
  resource_.Reset(resource);
  return true;
}

void ResourceLink::Unset() {
  if (Resource* r = resource_.get()) r->DisconnectPlayer();
  resource_.Reset();
  connected_ = false;
}

ResourceLink::Step ResourceLink::Update(float distance, IMiningPlayer& player) {
  Resource* r = resource_.get();
  if (!r) {
    connected_ = false;
    return Step::None;
  }
  if (distance < kConnectDistance) {
    if (connected_) return Step::None;
    // Set even if the resource refuses the connection, so Broken is returned once and later near
    // frames give None until Unset clears the flag.
    connected_ = true;
    r->ConnectPlayer(&player);
    return r->IsEnabled() ? Step::Connected : Step::Broken;
  }
  if (connected_) {
    r->DisconnectPlayer();
    connected_ = false;
    return Step::Disconnected;
  }
  return Step::Away;
}

}  // namespace sv
