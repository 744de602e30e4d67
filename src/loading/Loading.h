#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

class Slider;
class Text;
class CanvasGroup;

// The loading screen both loading routines drive: a bar that eases toward a target, a line
// of text, and a fade-out at the end. One live instance that survives scene changes.
class Loading : public Component {
 public:
  static inline Loading* Instance = nullptr;
  static inline bool IsLoading = false;

  Slider* loadingSlider = nullptr;      // scene-wired
  Text* loadingText = nullptr;          // scene-wired
  Ref<GameObject> loadingGroup;         // scene-wired: the whole screen
  CanvasGroup* fadeGroup = nullptr;     // scene-wired: faded out by the end effect
  float fadeOutSeconds = 0.5f;          // real time
  float currentValue = 0.0f;
  // While the screen is fully up it is drawn at most this often (real time): between those
  // frames the last picture stays, and the frames run the world's steps alone.
  float redrawSeconds = 1.0f / 30.0f;

  void RestartLoading();
  void ShowLoading(float value, const std::string& text);
  void EndLoading();

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  Routine FadeOut();
  RoutineHandle fade_;
  double lastDrawn_ = -1e9;  // unscaled time of the last frame it let be drawn
};

}  // namespace sv
