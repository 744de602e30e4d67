#pragma once

namespace sv {

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, AutoRotation };

// The size of the game's drawing surface in pixels (the window's drawable size; with
// high-DPI screens that is more than the window's size in points). Set by the window
// backend; headless runs keep whatever they were given (1280 x 720 by default).
class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float dpi() { return dpi_; }
  // Portrait when the height is at least the width.
  static bool isPortrait() { return height_ >= width_; }

  // Backend side.
  static void SetSize(int width, int height);
  static void SetDpi(float dpi) { dpi_ = dpi; }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
  static inline float dpi_ = 96.0f;
};

}  // namespace sv
