#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UI.h"

namespace sv {

// Turns pointer states into interface events, once a frame in the input phase: press,
// release, tap, drag begin/move/end and wheel scroll, each sent to the first handler from
// the topmost element under the pointer upwards. A pointer that moves `pixelDragThreshold`
// pixels from its press point starts a drag; a drag cancels the tap, so a flick over a
// scroll view's buttons scrolls without pressing them. Also owns the selection (the text
// field that takes typing).
class EventSystem : public Component {
 public:
  float pixelDragThreshold = 10.0f;

  static EventSystem* current();
  // The current one, made on its own object if the scene has none yet.
  static EventSystem* Ensure();

  // One step with the given pointers (the input phase calls this with UI::ReadPointers()).
  void Process(const std::vector<UIPointer>& pointers);

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* object);
  void SendText(const std::string& utf8);
  void SendKey(UIKey key);

  // A pressed touch if any, else the mouse: the pointer of the last processed frame.
  bool LastPointerPosition(Vector2& position) const;
  // True while a pointer that went down on the interface stays down.
  bool IsPointerPressOnUI() const;
  // Whether the press of this pointer (a finger id; the mouse's left button is finger 0)
  // began on the interface: 3D input ignores such a touch for its whole life, so a drag
  // that starts on a panel never turns the camera.
  bool PressBeganOnUI(int pointerId) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // The app is closing while its GL context still lives: release the interface's GL side.
  void OnApplicationQuit() override;

 private:
  struct PointerState {
    PointerEventData data;
    bool pressed = false;
    bool pressOnUI = false;
  };
  void Press(PointerState& s);
  void Move(PointerState& s);
  void Release(PointerState& s);

  std::map<int, PointerState> pointers_;
  Ref<GameObject> selected_;
  int phaseToken_ = 0;
};

// Finds the first component implementing handler interface H on `object` or above it.
template <class H>
H* FindHandler(GameObject* object, GameObject** owner = nullptr) {
  for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
    GameObject& go = t->gameObject();
    for (auto& c : go.components()) {
      if (!c->isActiveAndEnabled() || c->IsDestroyPending()) continue;
      if (auto* h = dynamic_cast<H*>(c.get())) {
        if (owner) *owner = &go;
        return h;
      }
    }
  }
  return nullptr;
}

// Calls the handler H of every component on `object` itself (not its parents). The handlers
// are gathered first: a handler may add components or switch others off while it runs.
template <class H, class F>
bool ExecuteOn(GameObject* object, F&& call) {
  if (!object) return false;
  std::vector<Ref<Component>> targets;
  for (auto& c : object->components())
    if (c->isActiveAndEnabled() && !c->IsDestroyPending() && dynamic_cast<H*>(c.get()))
      targets.emplace_back(c.get());
  for (auto& ref : targets)
    if (Component* c = ref.get(); c && c->isActiveAndEnabled() && !c->IsDestroyPending())
      call(*dynamic_cast<H*>(c));
  return !targets.empty();
}

}  // namespace sv
