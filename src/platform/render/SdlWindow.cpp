#include "platform/render/SdlWindow.h"

#include <SDL.h>
#include "platform/render/GlApi.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/render/GlGraphicsDevice.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"

namespace sv {
namespace {
SDL_Window* Win(void* w) { return static_cast<SDL_Window*>(w); }

#ifdef __EMSCRIPTEN__
// A page that goes to the background (another app, the screen locked, the tab closing) gets
// no more animation frames, so SDL's queued focus event would only be read on return, if
// ever. The game hears it here, inside the browser's event, while it can still save.
// A tab that closes or reloads hears "beforeunload" first, then "pagehide", and only then
// "visibilitychange": the game saves at the first of them, so the copy to the browser's
// storage (started at once, tools/web/storage.js) has the most time before the page goes.
bool toldHidden = false;

void TellHidden(bool hidden) {
  if (hidden == toldHidden) return;  // one save for a page going away, not one per event
  toldHidden = hidden;
  SdlWindow::focusChanged.Invoke(!hidden);
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  TellHidden(e->hidden);
  return EM_FALSE;
}

const char* OnBeforeUnload(int, const void*, void*) {
  TellHidden(true);
  return nullptr;  // no "leave this page?" question
}
#endif
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(fmt::format("Video could not start: {}", SDL_GetError()));
    return nullptr;
  }
  // Touches arrive as finger events; mouse events copied from them would count twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  const char* env = std::getenv("SV_GLES");
  bool gles = options.gles || (env && std::strcmp(env, "1") == 0);
#ifdef __EMSCRIPTEN__
  gles = true;  // WebGL 2 is OpenGL ES 3.0
#endif
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!w) {
    Log::Error(fmt::format("Window could not be created: {}", SDL_GetError()));
    return nullptr;
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (!ctx) {
    Log::Error(fmt::format("{} context could not be created: {}",
                           gles ? "OpenGL ES 3.0" : "OpenGL 3.3", SDL_GetError()));
    SDL_DestroyWindow(w);
    return nullptr;
  }
  SDL_GL_MakeCurrent(w, ctx);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  Log::Info(fmt::format("Renderer: {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                        reinterpret_cast<const char*>(glGetString(GL_RENDERER))));

  std::unique_ptr<SdlWindow> self(new SdlWindow());
  self->window_ = w;
  self->context_ = ctx;
  self->gles_ = gles;
  self->UpdateScreenSize();
  auto device = std::make_unique<GlGraphicsDevice>(gles);
  if (!device->ok()) return nullptr;
  const char* driver = SDL_GetCurrentVideoDriver();
  device->SetOffscreenWindow(driver && std::strcmp(driver, "offscreen") == 0);
  Graphics::SetDevice(std::move(device));
  Window::SetBackend(self.get());
#ifdef __EMSCRIPTEN__
  emscripten_set_visibilitychange_callback(nullptr, false, OnVisibilityChange);
  emscripten_set_beforeunload_callback(nullptr, OnBeforeUnload);
#endif
  return self;
}

SdlWindow::~SdlWindow() {
#ifdef __EMSCRIPTEN__
  emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
  emscripten_set_beforeunload_callback(nullptr, nullptr);
#endif
  Window::SetBackend(nullptr);
  // GL objects must go while their context is alive.
  Graphics::SetDevice(nullptr);
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(Win(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::UpdateScreenSize() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(Win(window_), &pw, &ph);
  SDL_GetWindowSize(Win(window_), &ww, &wh);
  if (pw <= 0 || ph <= 0) {
    pw = ww;
    ph = wh;
  }
  bool changed = pw != Screen::width() || ph != Screen::height();
  Screen::SetSize(pw, ph);
  float ddpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(Win(window_)), &ddpi, nullptr, nullptr) == 0 &&
      ddpi > 0)
    Screen::SetDpi(ddpi);
  if (changed) Window::resized.Invoke(pw, ph);
}

bool SdlWindow::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quit_ = true;
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          UpdateScreenSize();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focusChanged.Invoke(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focusChanged.Invoke(false);
          break;
        case SDL_WINDOWEVENT_CLOSE:
          quit_ = true;
          break;
        default:
          break;
      }
    }
    sdlEvent.Invoke(&e);
  }
  return !quit_;
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(Win(window_)); }
void SdlWindow::SetSwapInterval(int count) {
#ifdef __EMSCRIPTEN__
  // A swap interval of 0 makes emscripten run the frames from timeouts, as fast as they
  // come, out of step with the display: a page draws on animation frames, one per frame.
  count = 1;
#endif
  SDL_GL_SetSwapInterval(count < 0 ? 0 : count);
}
void SdlWindow::Finish() { glFinish(); }

void SdlWindow::SetSize(int width, int height) {
  if (width < 1 || height < 1) return;
  if (fullscreen_) SetFullscreen(false);
  SDL_SetWindowSize(Win(window_), width, height);
  UpdateScreenSize();
}

void SdlWindow::GetSize(int& width, int& height) const {
  SDL_GetWindowSize(Win(window_), &width, &height);
}

void SdlWindow::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(Win(window_), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(fmt::format("Fullscreen could not be changed: {}", SDL_GetError()));
    return;
  }
  fullscreen_ = fullscreen;
  UpdateScreenSize();
}

}  // namespace sv
