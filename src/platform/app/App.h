#pragma once

#include <string>

namespace sv {

struct AppOptions {
  bool headless = false;      // no window, no sound, null renderer; same game code
  long frames = -1;           // stop after this many frames (-1: run on)
  long benchFrames = -1;      // render this many frames as fast as possible, print statistics
  std::string script;         // timed input to replay
  std::string screenshotDir = ".";
  int width = 1280;
  int height = 720;
  std::string scene;          // registered scene to start
  bool gles = false;          // OpenGL ES 3.0 context
  std::string benchLog;       // with benchFrames: one line per frame (times, phases, GPU work)
  bool fixedStep = false;     // step 1/60 s a frame with a window too (repeatable pictures)
  // Print where the time went up to the first playable frame (StartupProfile), then quit;
  // frames go flat out, as benchmarks do.
  bool benchStartup = false;
};

// The main loop: window events into input, one engine frame with the real frame time,
// the picture to the window. Headless runs step a fixed 1/60 s so they repeat exactly.
class App {
 public:
  // Returns the process exit code. In the browser it returns 0 as soon as the first scene is
  // loaded: the page then runs one frame per animation frame until the game ends.
  static int Run(const AppOptions& options);
  // Ends the loop after the current frame (Esc on the desktop, a quit button).
  static void Quit() { quit_ = true; }
  static bool quitRequested() { return quit_; }
  // Frame pacing for windowed runs: at most this many frames a second (0 or less: as the
  // display allows), and how many display refreshes a frame waits for (0: none).
  static void SetTargetFrameRate(int framesPerSecond);
  static void SetVSyncCount(int count);
  static int targetFrameRate() { return targetFrameRate_; }
  static int vSyncCount() { return vSyncCount_; }
  // True once after SetVSyncCount: the loop applies the new count to the window.
  static bool TakeVSyncChange();

 private:
  static inline bool quit_ = false;
  static inline int targetFrameRate_ = 0;
  static inline int vSyncCount_ = 1;
  static inline bool vSyncChanged_ = false;
};

}  // namespace sv
