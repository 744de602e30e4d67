/*
 * Keeps a list of the enabled world labels and projects each one's position, offset included, to
 * the screen on request.
 */
#include "platform/ui/WorldLabel.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"

namespace sv {
namespace {
std::vector<WorldLabel*>& Registry() {
  static std::vector<WorldLabel*> labels;
  return labels;
}
}  // namespace

bool WorldLabel::ScreenPosition(Vector2& screen) const {
  return UI::ProjectToScreen(transform().position() + offset, screen);
}

const std::vector<WorldLabel*>& WorldLabel::All() { return Registry(); }

void WorldLabel::OnEnable() {
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
void WorldLabel::OnDisable() { std::erase(Registry(), this); }
// The list holds raw pointers, so a destroyed label must not stay in it; erasing twice is
// harmless.
void WorldLabel::OnDestroy() { std::erase(Registry(), this); }

}  // namespace sv
