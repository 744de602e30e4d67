#pragma once

#include "platform/scene/Event.h"

namespace sv {

// The game's window as game code sees it: size, shape and fullscreen. Headless runs have
// no window; there the calls only change the Screen size, so layout code still reacts.
class Window {
 public:
  // Sizes are in window points (equal to pixels unless the screen is high-DPI).
  static void SetSize(int width, int height);
  // Swaps width and height: portrait to landscape and back (the change-orientation button).
  static void Rotate();
  static void SetFullscreen(bool fullscreen);
  static void ToggleFullscreen() { SetFullscreen(!isFullscreen()); }
  static bool isFullscreen();
  // Raised with the new drawable size in pixels.
  static inline Event<int, int> resized;

  // Backend side.
  class Backend {
   public:
    virtual ~Backend() = default;
    virtual void SetSize(int width, int height) = 0;
    virtual void GetSize(int& width, int& height) const = 0;
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual bool isFullscreen() const = 0;
  };
  static void SetBackend(Backend* backend);
};

}  // namespace sv
