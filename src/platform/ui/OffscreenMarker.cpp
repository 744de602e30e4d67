/*
 * Keeps the list of enabled markers that All() hands out by reference, so it changes as markers
 * switch on and off.
 */
#include "platform/ui/OffscreenMarker.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace sv {
namespace {
std::vector<OffscreenMarker*>& Registry() {
  static std::vector<OffscreenMarker*> markers;
  return markers;
}
}  // namespace

Vector3 OffscreenMarker::TargetPosition() const {
  return transform().TransformPoint(offset);
}

const std::vector<OffscreenMarker*>& OffscreenMarker::All() {
  return Registry();
}

void OffscreenMarker::OnEnable() {
  auto& r = Registry();
  // The search keeps a repeated enable from listing a marker twice.
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
void OffscreenMarker::OnDisable() {
  std::erase(Registry(), this);
}
void OffscreenMarker::OnDestroy() {
  // Does nothing if OnDisable already removed it.
  std::erase(Registry(), this);
}

}  // namespace sv
