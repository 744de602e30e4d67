#pragma once

namespace sv {

// Connects the interface to the rest of the engine: the screen size from Screen, pointers
// and keys from Input, text input (the on-screen keyboard) while a text field is focused,
// world labels through the main camera, and drawing in the renderer's
// overlay step with the GL backend (made on first use; nothing is drawn with the null
// renderer). Safe to call more than once.
class UIRuntime {
 public:
  static void Install();
  // Drops the GL backend (before the GL context goes away).
  static void Shutdown();
};

}  // namespace sv
