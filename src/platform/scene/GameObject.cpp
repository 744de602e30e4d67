/*
 * Builds scene objects, works out their effective activity and scene from the parent chain, and
 * spreads activity changes down the tree. SetActive, a change of parent and AttachComponent all
 * end in Component::SyncLifecycle, which decides the calls to make. The Destroy functions only
 * mark through SceneObjects, at once or after a delay, while DestroyImmediate runs the teardown on
 * the spot.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObjects.h"
#include "platform/time/Routine.h"

namespace sv {

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(*this) {}

GameObject* GameObject::Create(std::string name, Transform* parent, bool active) {
  Scene* scene = parent ? parent->gameObject().scene() : SceneManager::GetActiveScene();
  GameObject* go = SceneObjects::Create(std::move(name), scene);
  // Written directly, without a sync, since the new object has no components yet.
  go->activeSelf_ = active;
  if (parent) go->transform_.SetParent(parent, false);
  return go;
}

// One inactive ancestor is enough: a child with activeSelf true under an inactive parent gives
// false.
bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || IsDead()) return;
  activeSelf_ = active;
  SyncHierarchy();
}

Scene* GameObject::scene() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject().scene_;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  // Sampled after the constructor and before Awake, so a kind should choose its frame calls in its
  // constructor.
  if (c->wantsFrameCalls()) ++frameCallers_;
  // Stored before the sync, so Awake can already find this component through GetComponent.
  components_.push_back(std::move(component));
  c->SyncLifecycle();
}

void GameObject::SyncHierarchy() {
  // Indexes, not iterators: Awake and OnEnable may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->SyncLifecycle();
  auto children = transform_.children();
  for (Transform* child : children) child->gameObject().SyncHierarchy();
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
  // Moving an active object between two active parents changes nothing here and makes no lifecycle
  // calls.
  if (wasActiveInHierarchy != activeInHierarchy()) SyncHierarchy();
}

namespace {
struct DelayedDestroy {};
}  // namespace

void Destroy(GameObject* object, float delay) {
  if (!object || object->IsDead()) return;
  if (delay > 0.0f) {
    // The object may die during the delay; the Ref then reads null and the call does nothing.
    Ref<GameObject> ref(object);
    Routines::Invoke(nullptr, "Destroy", delay, [ref] {
      if (ref) SceneObjects::MarkDestroy(ref.get());
    });
    return;
  }
  SceneObjects::MarkDestroy(object);
}

void Destroy(Component* component, float delay) {
  if (!component || component->IsDead()) return;
  if (delay > 0.0f) {
    Ref<Component> ref(component);
    Routines::Invoke(nullptr, "Destroy", delay, [ref] {
      if (ref) SceneObjects::MarkDestroy(ref.get());
    });
    return;
  }
  SceneObjects::MarkDestroy(component);
}

void DestroyImmediate(GameObject* object) {
  if (object && !object->IsDead()) SceneObjects::DestroyNow(object);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Only roots carry a scene, so passing a child keeps its whole tree alive.
  Transform* root = object->transform().root();
  SceneManager::MoveGameObjectToScene(&root->gameObject(), SceneManager::PersistentScene());
}

}  // namespace sv
