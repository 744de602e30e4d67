#pragma once

#include <memory>
#include <string>

#include "platform/render/GraphicsDevice.h"
#include "platform/scene/Event.h"

namespace sv {

class Camera;

// The scene side of rendering: once a frame it finds the cameras and renderers, culls
// them (setting each renderer's isVisible), and hands the device a pass per camera.
// The device is the null one until a window installs the GL one.
class Graphics {
 public:
  static GraphicsDevice& device();
  static void SetDevice(std::unique_ptr<GraphicsDevice> device);
  static bool isNull() { return device().isNull(); }

  // The frame loop's render phase.
  static void RenderFrame();
  static void RenderCamera(Camera& camera);

  // Drawn over the scene view, after it is scaled to the window, with the GL context
  // current, the window's framebuffer bound and the viewport set to the whole window:
  // the interface draws here.
  static inline Event<> overlay;
  // Runs first in RenderFrame, before any pass: the interface lays itself out here, and sets
  // `viewHidden` when something opaque will cover the whole window, so the 3D view is culled
  // (renderers still learn whether they are in view) but not drawn.
  static inline Event<> beforeRender;
  static inline bool viewHidden = false;

  // The picture of the frame in which this is called is written after it is drawn.
  static void RequestScreenshot(const std::string& path);
  static std::string TakeScreenshotRequest();
  // Folder for F12 screenshots and numbered script screenshots.
  static inline std::string screenshotDir = ".";
  // A name in `screenshotDir` that does not exist yet: starvane-<n>.png.
  static std::string NextScreenshotPath();

  // Statistics of the last frame, for benchmarks and tests.
  struct Stats {
    int passes = 0;
    int drawn = 0;   // renderers in some camera's view
    int culled = 0;  // renderers outside it
    // What the device issued, the interface's draws included.
    int drawCalls = 0;
    size_t triangles = 0;
    int stateChanges = 0;  // program, texture, vertex array, blend, cull, depth-write switches
    bool screenshot = false;  // the frame was read back and written out: not a frame of play
  };
  static const Stats& stats();
  // Devices and the interface's backend book their work here.
  static void CountDraw(size_t triangles);
  static void CountStateChanges(int n = 1);

  // Back to the null device and default settings (tests).
  static void Reset();
};

}  // namespace sv
