#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace sv {

// Positions are in pixels of the drawing surface, origin at the bottom-left corner, y up
// (the same as Camera's screen points).

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode : int {
  None = 0,
  A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0 = '0', Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space = ' ',
  Escape = 256, Return, Backspace, Tab, Delete, LeftArrow, RightArrow, UpArrow, DownArrow,
  Home, End, LeftShift, RightShift, LeftControl, RightControl,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// "escape", "f11", "a", "space", ... (case-insensitive); None for an unknown name.
KeyCode KeyFromName(std::string_view name);

// Mouse buttons: 0 left, 1 right, 2 middle.
//
// The state game code reads is fixed for the whole frame: backends queue raw events, and
// the frame loop's input phase turns them into this frame's touches, buttons and keys.
// The mouse's left button acts as finger 0 when no real finger is down; real fingers come
// from touch events. A press and release inside one frame still show as down in this
// frame and up in the next, so a quick tap is never lost.
class Input {
 public:
  static int touchCount() { return static_cast<int>(touches_.size()); }
  static const Touch& GetTouch(int index) { return touches_.at(index); }
  static const std::vector<Touch>& touches() { return touches_; }
  static bool touchSupported() { return true; }

  static Vector2 mousePosition() { return mousePosition_; }
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Wheel movement of this frame; y > 0 when rolled away from the user.
  static Vector2 mouseScrollDelta() { return scroll_; }

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();
  // Text typed this frame (for text fields).
  static const std::string& inputString() { return text_; }

  // Backend side: raw events, applied at the next Update.
  static void QueueMouseMove(Vector2 position);
  static void QueueMouseButton(int button, bool down, Vector2 position);
  static void QueueScroll(Vector2 delta);
  static void QueueFinger(int64_t fingerId, bool down, Vector2 position);
  static void QueueFingerMove(int64_t fingerId, Vector2 position);
  static void QueueKey(KeyCode key, bool down);
  static void QueueText(std::string_view text);
  // Releases every held finger, button and key (focus lost).
  static void QueueReleaseAll();

  // The desktop's stand-in for a pinch: while on, two fingers sit mirrored about `centre`,
  // `spread` pixels apart. Moved by the backend (right-button vertical drag) or a script.
  static void QueuePinch(bool active, Vector2 centre, float spread);

  // The frame loop's input phase.
  static void Update();
  static void Reset();

 private:
  struct Raw;
  static inline std::vector<Touch> touches_;
  static inline Vector2 mousePosition_{0, 0};
  static inline Vector2 scroll_{0, 0};
  static inline std::string text_;
};

}  // namespace sv
