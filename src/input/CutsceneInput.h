#pragma once

#include "input/InputMode.h"
#include "platform/scene/Event.h"
#include "platform/scene/Object.h"

namespace sv {

class PlayableDirector;

// The opening of a new world, played by a timeline on the cutscene's own camera while the
// astronaut is hidden. It can be skipped once: at once (a world with progress being loaded)
// or with a blink of the screen and a short delay (the skip control).
class CutsceneInput : public InputMode {
 public:
  static inline CutsceneInput* Instance = nullptr;
  static constexpr float kBlinkSeconds = 1.0f;
  static constexpr float kDisableDelay = 0.7f;  // seconds of game time after a blinking skip

  PlayableDirector* director = nullptr;  // scene-wired
  Ref<GameObject> cutsceneCamera;
  Ref<GameObject> cutsceneObjects;
  Event<> onCutsceneEnded;
  bool skiped = false;
  bool invokeEvent = false;

  bool IsPlaying() const { return isPlaying_; }

  void StartCutscene();
  void SkipCutscene(bool _invokeEvent);
  void DisableCutscene();
  void StopCutscene();

  void Awake() override;
  void OnDestroy() override;

 private:
  bool isPlaying_ = false;
};

}  // namespace sv
