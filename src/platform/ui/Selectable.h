#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

namespace sv {

class Graphic;

// Base of the controls: an interactable flag (also switched off by canvas groups above),
// and a colour tint on its target graphic for the normal, pressed and disabled states.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  };

  bool interactable = true;
  Ref<Graphic> targetGraphic;  // found on the same object when not set
  ColorBlock colors;

  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  // The tint for the current state, written to the target graphic.
  Color StateColor() const;
  void UpdateTint();

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override { UpdateTint(); }
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  bool pressed_ = false;
};

}  // namespace sv
