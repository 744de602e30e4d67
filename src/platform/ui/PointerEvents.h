#pragma once

#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Object.h"

namespace sv {

class GameObject;

// One pointer's state as an event handler sees it. Positions are screen pixels, y up.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position{0, 0};
  Vector2 delta{0, 0};  // since the previous event of this pointer
  Vector2 pressPosition{0, 0};
  Vector2 scrollDelta{0, 0};
  Ref<GameObject> pointerEnter;  // the object hit under the pointer now
  Ref<GameObject> pointerPress;  // the object that took the press
  Ref<GameObject> pointerDrag;   // the object that takes the drag
  Ref<GameObject> pointerClick;  // the object that would take a tap
  bool dragging = false;
  bool eligibleForClick = false;
  bool used = false;
  void Use() { used = true; }
};

// Handler interfaces; a component implements the ones it takes. A pointer event goes to the
// first object, from the topmost hit upwards through its parents, that has a handler.
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
// A tap: press and release on the same handler without a drag in between.
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IScrollHandler {
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};
struct ISelectHandler {
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
struct IDeselectHandler {
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

// Keys that text editing understands.
enum class UIKey { Backspace, Delete, Left, Right, Home, End, Enter, Escape };

// The selected control takes typed text and editing keys.
struct ITextInputHandler {
  virtual ~ITextInputHandler() = default;
  virtual void OnTextInput(const std::string& utf8) = 0;
  virtual void OnKey(UIKey key) = 0;
};

}  // namespace sv
