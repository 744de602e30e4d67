/*
 * Passes clicks to the cue and listeners; an inactive or locked button leaves the event unused.
 */
#include "platform/ui/Button.h"

namespace sv {

void Button::OnPointerClick(PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  e.Use();
  if (clickCue) clickCue();
  onClick.Invoke();
}

}  // namespace sv
