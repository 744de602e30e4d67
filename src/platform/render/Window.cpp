/*
 * Forwards window requests to the registered backend, which it does not own; without one, a resize
 * just updates Screen and raises the event itself.
 */
#include "platform/render/Window.h"

#include "platform/render/Screen.h"

namespace sv {
namespace {
Window::Backend* backend = nullptr;
}

void Window::SetBackend(Backend* b) { backend = b; }

void Window::SetSize(int width, int height) {
  if (backend) {
    backend->SetSize(width, height);
    return;
  }
  Screen::SetSize(width, height);
  resized.Invoke(Screen::width(), Screen::height());
}

void Window::Rotate() {
  int w = Screen::width(), h = Screen::height();
  // The backend's own size replaces Screen's pixels, which can be larger on high-DPI displays.
  if (backend) backend->GetSize(w, h);
  SetSize(h, w);
}

void Window::SetFullscreen(bool fullscreen) {
  if (backend) backend->SetFullscreen(fullscreen);
}

bool Window::isFullscreen() { return backend && backend->isFullscreen(); }

}  // namespace sv
