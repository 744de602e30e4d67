#pragma once

#include <memory>
#include <string>

#include "platform/render/Window.h"
#include "platform/scene/Event.h"

namespace sv {

struct WindowOptions {
  std::string title = "Starvane";
  int width = 1280;
  int height = 720;
  bool gles = false;    // OpenGL ES 3.0 instead of OpenGL 3.3 core (also SV_GLES=1)
  bool vsync = true;
  bool hidden = false;  // for tests that render off screen
};

// The SDL window with its GL context and the GL graphics device. It owns the SDL event
// pump: window events are handled here, and every event is passed on through `sdlEvent`
// (an SDL_Event*, kept opaque so this header carries no SDL types) to the input backend
// and the interface.
class SdlWindow : public Window::Backend {
 public:
  ~SdlWindow() override;
  // Nullptr (with a log line saying why) when no window or context could be made.
  static std::unique_ptr<SdlWindow> Create(const WindowOptions& options);

  // Polls every pending event; returns false once the window was asked to close.
  bool PumpEvents();
  void Swap();
  // 0: present at once; n: wait for n display refreshes per frame.
  void SetSwapInterval(int count);
  // Waits for the GPU to finish the frame, so timings count the drawing itself.
  void Finish();
  bool gles() const { return gles_; }
  // Events the window does not consume itself.
  static inline Event<const void*> sdlEvent;
  // The app lost or regained focus.
  static inline Event<bool> focusChanged;

  void SetSize(int width, int height) override;
  void GetSize(int& width, int& height) const override;
  void SetFullscreen(bool fullscreen) override;
  bool isFullscreen() const override { return fullscreen_; }

 private:
  SdlWindow() = default;
  void UpdateScreenSize();
  void* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  bool fullscreen_ = false;
  bool quit_ = false;
};

}  // namespace sv
