#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace sv {

class Scene;

// A scene object: a transform, a list of components, a name, a tag and a layer (0 to 31).
// Objects are owned by the engine; destroy them with Destroy(), which takes effect at the
// end of the frame. Hold a Ref<GameObject> where an object may die under you.
class GameObject : public Object {
 public:
  // Creates an object in the active scene, or under `parent` (in the parent's scene).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr,
                            bool active = true);

  std::string name;
  std::string tag;
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  Scene* scene() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* c = owned.get();
    AttachComponent(std::move(owned));
    return c;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  // This object first, then its descendants depth first; inactive ones only if asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (Transform* child : transform_.children())
      if (T* c = child->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Whether some component here takes frame calls (Component::wantsFrameCalls).
  bool hasFrameCallers() const { return frameCallers_ > 0; }

  // Internal: called by Transform when the parent changed.
  void OnParentChanged(bool wasActiveInHierarchy);

 private:
  friend class SceneObjects;
  friend class Component;
  friend class Transform;
  explicit GameObject(std::string name);
  void AttachComponent(std::unique_ptr<Component> component);
  // Runs lifecycle calls after this object's or an ancestor's activity changed.
  void SyncHierarchy();

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* c : GetComponents<T>()) out.push_back(c);
    for (Transform* child : transform_.children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  int frameCallers_ = 0;
  Scene* scene_ = nullptr;  // for root objects; children take their root's
};

// Destruction is deferred to the end of the frame (or `delay` seconds of game time later).
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
// Destroys now, with OnDisable and OnDestroy; for scene teardown and tests.
void DestroyImmediate(GameObject* object);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace sv

namespace sv {
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
}  // namespace sv
