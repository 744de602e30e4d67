#pragma once

#include "platform/scene/Event.h"
#include "platform/ui/Selectable.h"

namespace sv {

// A control that runs `onClick` when tapped while interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace sv
