#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/PointerEvents.h"

struct ImDrawData;

namespace sv {

class GameObject;

// Screen points throughout are pixels with the origin at the bottom-left and y up, as Input
// and Camera report them; only the draw lists are y down (ImGui's convention).

// A pointer as the interface sees it: a touch or the mouse, in screen pixels.
struct UIPointer {
  int id = 0;  // touches by finger id; the mouse is -1
  Vector2 position{0, 0};
  bool pressed = false;
  Vector2 scrollDelta{0, 0};  // mouse wheel this frame
};

// Where the finished draw lists go (the GL backend, or a test's recorder).
class UIDrawBackend {
 public:
  virtual ~UIDrawBackend() = default;
  virtual void Render(const ImDrawData& data) = 0;
};

// The interface toolkit's shared state: the screen, the pointer and text feeds, hit tests
// and the draw pass. The window sets the screen size; the input layer sets the pointer
// source; the renderer calls Render in its overlay step.
class UI {
 public:
  static Vector2 ScreenSize();
  static void SetScreenSize(Vector2 pixels);
  // When set, the screen size is read from here (the window's drawable size).
  static void SetScreenSizeSource(std::function<Vector2()> source);
  static Vector2 ScreenToDraw(Vector2 screen) { return {screen.x, ScreenSize().y - screen.y}; }

  // Called once a frame by the event system for the current pointers.
  using PointerSource = std::function<std::vector<UIPointer>()>;
  static void SetPointerSource(PointerSource source);
  static std::vector<UIPointer> ReadPointers();

  // The topmost object under a screen point that takes pointer hits, or null. Uses this
  // frame's layout (made on the first query of a frame if nothing laid out yet); call
  // Canvas::ForceUpdateCanvases() first after moving elements within the same frame.
  static GameObject* Raycast(Vector2 screen);
  // True if a tap at `screen` lands on the interface, so the 3D world must not take it.
  static bool IsPointerOverUI(Vector2 screen);
  // The same for the pointer the event system last saw (any pressed touch, else the mouse).
  static bool IsPointerOverUI();

  // World labels: the camera's projection of a world point to screen pixels; false when
  // the point is behind the camera.
  using WorldToScreen = std::function<bool(const Vector3& world, Vector2& screen)>;
  static void SetWorldToScreen(WorldToScreen fn);
  static bool ProjectToScreen(const Vector3& world, Vector2& screen);

  // Lays out every canvas and builds this frame's draw lists; no GL is touched.
  static const ImDrawData& BuildDrawData();
  // Builds and hands the draw data to `backend` (nothing is drawn when it is null).
  static void Render(UIDrawBackend* backend);
  // What the last BuildDrawData made, and whether an opaque plain image in it covers the
  // whole screen (the 3D view behind it need not be drawn).
  static const ImDrawData& LastDrawData();
  static bool LastDrawCoversScreen();

  // Text editing feed from the window's keyboard events.
  static void SubmitText(const std::string& utf8);
  static void SubmitKey(UIKey key);
  // Raised when a text field gains (true) or loses focus, so the platform can show or hide
  // its on-screen keyboard and text input.
  static std::function<void(bool)>& TextInputWanted();

  // Drops feeds and hooks; for tests.
  static void Reset();
};

}  // namespace sv
