#pragma once

namespace sv {

// Holds a frame rate by changing the 3D view's render scale (the interface keeps the window's
// full resolution). Scales come in steps of 0.05 between minScale and 1; the controller keeps
// a running measure of the frame time at each step it has tried and settles on the largest
// step that meets the target. It probes a step above when the current one has headroom, and
// full scale on its own when in doubt: on a software rasteriser full scale skips the copy
// that scales the view up, and may cost less than a step below it. A probe that fails waits
// longer before it is tried again. Off, the view keeps the player's chosen scale.
class DynamicResolution {
 public:
  static void SetEnabled(bool on);
  static bool enabled();
  // The player's render scale: the view's scale while off, where the controller starts on.
  static void SetBaseScale(float scale);
  static float baseScale();

  // The time of the frame just shown, in seconds (the interval between frames).
  static void OnFrame(double frameSeconds);
  // The scale in use now (RenderSettings::renderScale follows it).
  static float scale();

  static inline double targetFrameSeconds = 1.0 / 60.0;
  static inline float minScale = 0.5f;  // 0.5 to 1

  // True for a screen under ten inches across (phones, small tablets): the option's default.
  static bool IsSmallScreen(int widthPixels, int heightPixels, float dpi);

  static void Reset();

 private:
  static void Apply();
};

}  // namespace sv
