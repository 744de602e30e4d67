#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Object.h"

namespace sv {

class Renderer;

// Watches a renderer: `onModelViewed` once each time it comes into some camera's view,
// `onModelHidden` on every frame it is out of view.
class LodEvents : public Component {
 public:
  Ref<Renderer> meshRenderer;
  Event<> onModelViewed;
  Event<> onModelHidden;
  bool activated = false;

  void Update() override;
};

}  // namespace sv
