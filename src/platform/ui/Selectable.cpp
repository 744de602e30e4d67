/*
 * Picks a control's tint from its interactable state and pressed flag and writes it to the target
 * graphic after the changes seen here, while LateUpdate repeats it for changes made elsewhere.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace sv {

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

Color Selectable::StateColor() const {
  // Tested before the pressed flag, so a control disabled while held shows disabledColor.
  if (!IsInteractable()) return colors.disabledColor;
  if (pressed_) return colors.pressedColor;
  return colors.normalColor;
}

void Selectable::UpdateTint() {
  if (Graphic* g = targetGraphic.get()) g->tint = StateColor();
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic.Reset(GetComponent<Graphic>());
  UpdateTint();
}

void Selectable::OnDisable() {
  pressed_ = false;
  UpdateTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  UpdateTint();
}

// Has no interactable test, or a control disabled while held would stay pressed.
void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  UpdateTint();
}

}  // namespace sv
