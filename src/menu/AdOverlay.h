#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

class Text;

// Draws what the ad network is showing: the full-screen ad with its countdown and, once the
// ad may be closed, a close button; and the banner strip at the top centre while the banner
// is visible. It only reads the network's state, every frame, so it follows ads started from
// anywhere.
class AdOverlay : public Component {
 public:
  // Scene-wired.
  Ref<GameObject> panel;        // the full-screen ad
  Text* kindText = nullptr;     // which kind of ad is on
  Text* countdownText = nullptr;
  Ref<GameObject> closeButton;
  Ref<GameObject> banner;

  // The close button's action.
  void CloseAd();

  void Update() override;
};

}  // namespace sv
