#pragma once

namespace sv {

// Feeds the interface from the engine's Input facade: its touches (the mouse's left button
// among them) become UI pointers, the hovering mouse adds a pointer for the wheel, and typed
// text and editing keys go to the selected text field. Call once after start-up (and again
// after an engine reset, which drops the feed).
class UIInputBridge {
 public:
  static void Bind();
};

}  // namespace sv
