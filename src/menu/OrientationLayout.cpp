/*
 * Picks the canvas reference resolution from the screen's shape and, unless forced, does nothing
 * while that shape stays the same.
 */
#include "menu/OrientationLayout.h"

#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UI.h"

namespace sv {

void OrientationLayout::Refresh(bool force) {
  const Vector2 screen = UI::ScreenSize();
  // A square screen counts as landscape.
  const bool portrait = screen.y > screen.x;
  if (applied_ && !force && portrait == portrait_) return;
  applied_ = true;
  portrait_ = portrait;
  if (scaler) scaler->referenceResolution = portrait ? Vector2(720, 1280) : Vector2(1280, 720);
  changed.Invoke(portrait);
}

}  // namespace sv
