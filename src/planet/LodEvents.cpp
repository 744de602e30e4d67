/*
 * Polls the renderer each frame and turns its visibility into events; a missing or disabled
 * renderer counts as hidden.
 */
#include "planet/LodEvents.h"

#include "platform/render/Renderer.h"

namespace sv {

void LodEvents::Update() {
  Renderer* renderer = meshRenderer.get();
  const bool visible = renderer && renderer->isActiveAndEnabled() && renderer->isVisible();
  if (!activated && visible) {
    activated = true;
    onModelViewed.Invoke();
  } else if (!visible) {
    activated = false;
    onModelHidden.Invoke();
  }
}

}  // namespace sv
