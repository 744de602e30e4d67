#pragma once

#include "platform/math/Math.h"
#include "platform/render/Screen.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Object.h"

namespace sv {

class CanvasScaler;

// Follows the screen's orientation and size: picks the interface's reference resolution for
// portrait or landscape and tells listeners when the size changed.
class ScreenManager : public Component {
 public:
  static inline ScreenManager* Instance = nullptr;
  static inline Event<> OnScreenSizeUpdated;

  Ref<GameObject> healEffect;               // scene-wired
  CanvasScaler* currentCanvasScaler = nullptr;  // scene-wired
  Vector2 portraitResolution{800, 700};
  Vector2 landscapeResolution{800, 450};
  Vector2 lastScreenSize{0, 0};

  ScreenOrientation CurrentOrientation() const { return orientation_; }
  void PlayHealEffect();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateScreen();
  void ApplyReferenceResolution();
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
};

}  // namespace sv
