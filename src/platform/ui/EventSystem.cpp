/*
 * Turns each frame's pointer samples into interface events. The input phase calls `Process`, which
 * lays out the canvases, finds what lies under each pointer and compares its new state with the
 * stored one to choose `Press`, `Move` or `Release`. `Press` picks the targets for down, click and
 * drag, and the later steps work from them until `Release` clears them. Text and keys go to the
 * selected object instead.
 */
#include "platform/ui/EventSystem.h"

#include "platform/scene/GameObject.h"
#include "platform/time/FrameLoop.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRuntime.h"

namespace sv {
namespace {
EventSystem* gCurrent = nullptr;

template <class H>
GameObject* HandlerObject(GameObject* hit) {
  GameObject* owner = nullptr;
  FindHandler<H>(hit, &owner);
  return owner;
}
}  // namespace

EventSystem* EventSystem::Ensure() {
  if (EventSystem* es = current()) return es;
  return GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

EventSystem* EventSystem::current() { return gCurrent; }

void EventSystem::OnEnable() {
  gCurrent = this;
  phaseToken_ = FrameLoop::inputPhase.Subscribe([this] { Process(UI::ReadPointers()); });
}

// A newer system may have taken over as current, so this one clears the pointer only if it still
// holds it.
void EventSystem::OnDisable() {
  FrameLoop::inputPhase.Unsubscribe(phaseToken_);
  if (gCurrent == this) gCurrent = nullptr;
}

void EventSystem::OnApplicationQuit() { UIRuntime::Shutdown(); }

void EventSystem::OnDestroy() {
  if (gCurrent == this) gCurrent = nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* old = selected_.get();
  if (old == object) return;
  // Stored before the callbacks, so a handler that asks for the selection sees the new one, and
  // selecting the same object again from there returns early.
  selected_.Reset(object);
  ExecuteOn<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  ExecuteOn<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::SendText(const std::string& utf8) {
  ExecuteOn<ITextInputHandler>(selected_.get(), [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::SendKey(UIKey key) {
  ExecuteOn<ITextInputHandler>(selected_.get(), [&](ITextInputHandler& h) { h.OnKey(key); });
}

// A pressed pointer wins over a hovering one; with no pointer at all it returns false and leaves
// `position` untouched.
bool EventSystem::LastPointerPosition(Vector2& position) const {
  const PointerState* best = nullptr;
  for (auto& [id, s] : pointers_)
    if (!best || (s.pressed && !best->pressed)) best = &s;
  if (!best) return false;
  position = best->data.position;
  return true;
}

bool EventSystem::PressBeganOnUI(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.pressOnUI;
}

bool EventSystem::IsPointerPressOnUI() const {
  for (auto& [id, s] : pointers_)
    if (s.pressed && s.pressOnUI) return true;
  return false;
}

void EventSystem::Process(const std::vector<UIPointer>& pointers) {
  // Layout comes first so that the raycasts below work on this frame's rectangles.
  Canvas::ForceUpdateCanvases();
  std::map<int, bool> seen;
  for (const UIPointer& p : pointers) {
    seen[p.id] = true;
    PointerState& s = pointers_[p.id];
    s.data.pointerId = p.id;
    s.data.delta = p.position - s.data.position;
    // A pointer that was up and still is reports no movement.
    if (!s.pressed && !p.pressed) s.data.delta = {0, 0};
    s.data.position = p.position;
    s.data.scrollDelta = p.scrollDelta;
    s.data.pointerEnter.Reset(UI::Raycast(p.position));
    if (p.pressed && !s.pressed) {
      s.data.delta = {0, 0};
      Press(s);
    } else if (p.pressed && s.pressed) {
      Move(s);
    } else if (!p.pressed && s.pressed) {
      // A quick flick can end a frame or two after it began: its last stretch still counts.
      if (s.data.delta != Vector2(0, 0)) Move(s);
      Release(s);
    }
    if (p.scrollDelta != Vector2(0, 0)) {
      GameObject* target = HandlerObject<IScrollHandler>(s.data.pointerEnter.get());
      ExecuteOn<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(s.data); });
    }
  }
  // A touch that vanished from the feed ended where it was last seen.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    // `Release` runs before the erase because it works on the stored state; `erase` returns the
    // next entry, which keeps the loop valid.
    if (!seen.count(it->first)) {
      if (it->second.pressed) Release(it->second);
      it = pointers_.erase(it);
    } else {
      ++it;
    }
  }
}

void EventSystem::Press(PointerState& s) {
  PointerEventData& e = s.data;
  s.pressed = true;
  e.pressPosition = e.position;
  e.dragging = false;
  e.eligibleForClick = true;
  e.used = false;
  GameObject* hit = e.pointerEnter.get();
  s.pressOnUI = hit != nullptr;

  GameObject* down = HandlerObject<IPointerDownHandler>(hit);
  GameObject* click = HandlerObject<IPointerClickHandler>(hit);
  // A press elsewhere takes the selection away from a text field.
  if (selected_ && selected_.get() != down && selected_.get() != click)
    SetSelectedGameObject(nullptr);
  ExecuteOn<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  // The click target stands in when nothing handles the down event, so the up event still has an
  // object to go to.
  e.pointerPress.Reset(down ? down : click);
  e.pointerClick.Reset(click);
  GameObject* drag = HandlerObject<IDragHandler>(hit);
  e.pointerDrag.Reset(drag);
  ExecuteOn<IInitializePotentialDragHandler>(
      drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::Move(PointerState& s) {
  PointerEventData& e = s.data;
  GameObject* drag = e.pointerDrag.get();
  // With no drag target the click stays eligible however far the pointer moves; `Release` then
  // checks only what lies under it.
  if (!drag) return;
  // Measured from the press point, so slow moves add up: with a threshold of 10, four moves of 3
  // pixels in one direction start a drag.
  if (!e.dragging && glm::length(e.position - e.pressPosition) >= pixelDragThreshold) {
    ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    e.dragging = true;
    e.eligibleForClick = false;
    // The press belonged to something else (a button in a scroll view): let it go.
    if (e.pointerPress && e.pointerPress.get() != drag) {
      ExecuteOn<IPointerUpHandler>(e.pointerPress.get(),
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
      e.pointerPress.Reset();
    }
  }
  // The frame that starts a drag also delivers its first movement.
  if (e.dragging && e.delta != Vector2(0, 0))
    ExecuteOn<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(PointerState& s) {
  PointerEventData& e = s.data;
  s.pressed = false;
  // pressOnUI stays until the next press, so the release frame still reads it.
  ExecuteOn<IPointerUpHandler>(e.pointerPress.get(),
                               [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  // The click counts only if the pointer ends over the object that was the click target at the
  // press, so letting go outside a button cancels it.
  GameObject* clickNow = HandlerObject<IPointerClickHandler>(e.pointerEnter.get());
  if (e.eligibleForClick && e.pointerClick && clickNow == e.pointerClick.get())
    ExecuteOn<IPointerClickHandler>(clickNow, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  if (e.dragging && e.pointerDrag)
    ExecuteOn<IEndDragHandler>(e.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  // Cleared last, since the handlers above are given this data and may read it.
  e.dragging = false;
  e.eligibleForClick = false;
  e.pointerPress.Reset();
  e.pointerDrag.Reset();
  e.pointerClick.Reset();
}

}  // namespace sv
