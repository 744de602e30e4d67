#pragma once

#include "platform/scene/Event.h"

namespace sv {

// One frame, in the order the game relies on:
//   clock, pending scene load, input, Start (new components), Update, routines and delayed
//   calls, LateUpdate, physics triggers, render, end-of-frame routines, deferred destruction.
// Backends (input, physics, renderer) hook into their phases.
class FrameLoop {
 public:
  static void RunFrame(double realDeltaSeconds);

  static inline Event<> inputPhase;
  static inline Event<> physicsPhase;
  static inline Event<> renderPhase;

  // A frame that shows nothing worth drawing may keep the last picture on screen: the app
  // then neither draws nor presents it (everything else of the frame runs, its render phase
  // included). The loading
  // screen asks for this between the frames it draws, so the way into a world is not held
  // up by drawing the same screen at the rate the world's steps run. Asked for during a
  // frame (LateUpdate at the latest); cleared as the next frame begins.
  static void KeepPicture() { keepPicture_ = true; }
  static bool pictureKept() { return keepPicture_; }

  // The app lost or regained focus; every live component hears it.
  static void NotifyFocus(bool hasFocus);
  // Quit: every live component hears it, then everything is destroyed.
  static void Quit();
  // Back to a clean engine: no objects, routines, scenes or phase hooks; clock at zero.
  // Registered scene builders and templates stay.
  static void Reset();

 private:
  static inline bool keepPicture_ = false;
};

}  // namespace sv
