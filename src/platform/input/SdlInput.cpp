/*
 * Receives SDL events through a subscription and queues them into Input, converting positions to
 * bottom-left pixels and key codes to KeyCode. Nothing here changes the state that game code
 * reads; that happens at Input's next Update. Holding the right mouse button also drives a
 * two-finger pinch about the screen's centre, whose state is carried between button and motion
 * events. Two function keys additionally act on the window and on screenshots straight away.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlWindow.h"
#include "platform/render/Window.h"

namespace sv {
namespace {

// Window points (y down) to drawing-surface pixels (y up).
Vector2 ToPixels(SDL_Window* w, int x, int y) {
  // Window points and surface pixels differ on high-density displays. With a window 600 high and a
  // surface 1200 high, y = 100 scales to 200 and becomes 1000 from the bottom. Without a window
  // the scale is 1.
  int ww = Screen::width(), wh = Screen::height();
  if (w) SDL_GetWindowSize(w, &ww, &wh);
  float sx = ww > 0 ? static_cast<float>(Screen::width()) / ww : 1.0f;
  float sy = wh > 0 ? static_cast<float>(Screen::height()) / wh : 1.0f;
  return {x * sx, Screen::height() - y * sy};
}

// Letters, digits and F1 to F12 are consecutive in both sets, so an offset is enough: SDLK_F5 is 4
// past SDLK_F1 and lands on KeyCode::F5. Reordering those KeyCode entries would break this.
KeyCode Translate(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>('a' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>('0' + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back button
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    default: return KeyCode::None;
  }
}

constexpr float kPinchBaseSpread = 200.0f;

}  // namespace

// The handler captures `this`, so the object must stay at one address while subscribed. Text input
// is started because SDL sends SDL_TEXTINPUT only while it is on.
SdlInput::SdlInput() {
  token_ = SdlWindow::sdlEvent.Subscribe([this](const void* e) { HandleEvent(e); });
  SDL_StartTextInput();
}
// Without this, later events would call into a destroyed object.
SdlInput::~SdlInput() { SdlWindow::sdlEvent.Unsubscribe(token_); }

void SdlInput::HandleEvent(const void* raw) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  SDL_Window* w = nullptr;
  switch (e.type) {
    case SDL_MOUSEMOTION: {
      // SDL also reports touches as made-up mouse events. They are dropped, since the finger
      // events below already deliver them.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      w = SDL_GetWindowFromID(e.motion.windowID);
      Vector2 p = ToPixels(w, e.motion.x, e.motion.y);
      Input::QueueMouseMove(p);
      if (pinching_) {
        Vector2 c(Screen::width() * 0.5f, Screen::height() * 0.5f);
        // Moving 50 pixels up gives 200 + 100 = 300. Moving 120 down would give -40, so the spread
        // is held at 10.
        Input::QueuePinch(true, c, std::max(10.0f, kPinchBaseSpread + (p.y - pinchStartY_) * 2));
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      w = SDL_GetWindowFromID(e.button.windowID);
      Vector2 p = ToPixels(w, e.button.x, e.button.y);
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      int b = e.button.button == SDL_BUTTON_LEFT    ? 0
              : e.button.button == SDL_BUTTON_RIGHT ? 1
              : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                     : -1;
      // Extra side buttons have no number in Input and are ignored.
      if (b < 0) return;
      Input::QueueMouseButton(b, down, p);
      if (b == 1) {
        Vector2 c(Screen::width() * 0.5f, Screen::height() * 0.5f);
        pinching_ = down;
        // Later motion is measured from this height, so each pinch begins at the base spread
        // wherever the button went down.
        pinchStartY_ = p.y;
        Input::QueuePinch(down, c, kPinchBaseSpread);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      float y = static_cast<float>(e.wheel.y), x = static_cast<float>(e.wheel.x);
      // With flipped scrolling SDL reports opposite signs; undoing that keeps y > 0 as rolling
      // away from the user.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) x = -x, y = -y;
      Input::QueueScroll({x, y});
      break;
    }
    // A touch at (0.25, 0.25) on an 800 by 600 surface becomes (200, 450).
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Normalised to the window; y down.
      Vector2 p(e.tfinger.x * Screen::width(), (1.0f - e.tfinger.y) * Screen::height());
      int64_t id = static_cast<int64_t>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERMOTION)
        Input::QueueFingerMove(id, p);
      else
        Input::QueueFinger(id, e.type == SDL_FINGERDOWN, p);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyCode k = Translate(e.key.keysym.sym);
      bool down = e.type == SDL_KEYDOWN;
      // Key repeats are skipped, or holding F11 would keep switching fullscreen on and off.
      if (down && !e.key.repeat) {
        if (k == KeyCode::F11) Window::ToggleFullscreen();
        if (k == KeyCode::F12) Graphics::RequestScreenshot(Graphics::NextScreenshotPath());
      }
      if (!e.key.repeat || !down) Input::QueueKey(k, down);
      break;
    }
    case SDL_TEXTINPUT:
      Input::QueueText(e.text.text);
      break;
    case SDL_WINDOWEVENT:
      // Releases that happen while another window has focus may not arrive here, which would leave
      // keys stuck down.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::QueueReleaseAll();
      break;
    default:
      break;
  }
}

}  // namespace sv
