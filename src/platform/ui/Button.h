#pragma once

#include <functional>

#include "platform/scene/Event.h"
#include "platform/ui/Selectable.h"

namespace sv {

// A control that runs `onClick` when tapped while interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  // Heard on every click of every button, before its listeners run: the app installs its
  // click cue here, so no button is silent.
  static inline std::function<void()> clickCue;

  Event<> onClick;
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace sv
