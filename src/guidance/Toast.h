#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace sv {

class Text;
class CanvasGroup;

// A one-line message that fades in, holds for a while and fades out. One live instance that
// survives scene changes, so the menu and the gameplay scene share it.
class Toast : public Component {
 public:
  static inline Toast* instance = nullptr;

  Text* text = nullptr;                // scene-wired
  CanvasGroup* canvasGroup = nullptr;  // scene-wired

  // Shows `msg` for `time` seconds; a new toast replaces the one on screen at once.
  static void ShowToast(const std::string& msg, float time);
  // A message is on screen or still waiting to fade in.
  static bool IsShowing();
  // Removes the message at once (leaving play: its fade-out would wait on a stopped clock).
  static void Clear();

  void Awake() override;
  void OnDestroy() override;

 private:
  Routine ShowRoutine(std::string msg, float time);
  void SetAlpha(float a);
  RoutineHandle running_;
};

}  // namespace sv
