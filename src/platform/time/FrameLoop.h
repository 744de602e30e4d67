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

  // The app lost or regained focus; every live component hears it.
  static void NotifyFocus(bool hasFocus);
  // Quit: every live component hears it, then everything is destroyed.
  static void Quit();
  // Back to a clean engine: no objects, routines, scenes or phase hooks; clock at zero.
  // Registered scene builders and templates stay.
  static void Reset();
};

}  // namespace sv
