#pragma once

namespace sv {

// Turns SDL events (handed over opaquely by the window's event pump) into Input's raw
// events. Desktop stand-ins: the left button is finger 0; holding the right button and
// dragging vertically pinches about the window centre (up spreads the fingers, i.e.
// zooms in); the wheel scrolls. F11 toggles fullscreen and F12 takes a screenshot here,
// so every scene gets them.
class SdlInput {
 public:
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;
  // The event pointer is an SDL_Event*.
  void HandleEvent(const void* sdlEvent);

 private:
  int token_ = 0;
  bool pinching_ = false;
  float pinchStartY_ = 0.0f;
};

}  // namespace sv
