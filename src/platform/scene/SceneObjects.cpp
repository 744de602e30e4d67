/*
 * Owns all scene objects and takes them apart in two stages. MarkDestroy flags and queues a
 * target; FlushDestroyed later runs the callbacks through DestroyComponentNow and DestroyNow, and
 * then frees whatever is dead. DestroyNow can also be called directly, but the memory still waits
 * for the flush, so raw pointers in the pending lists stay valid until those lists are drained.
 */
#include "platform/scene/SceneObjects.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Routine.h"

namespace sv {
namespace {

struct Store {
  std::vector<std::unique_ptr<GameObject>> objects;
  std::vector<GameObject*> pendingObjects;
  std::vector<Component*> pendingComponents;
  // Set whenever something dies, so a flush with nothing to free skips the sweep over all objects.
  bool anyDead = false;
};

Store& St() {
  static Store s;
  return s;
}

// Lists a parent before its children: A with children B and C, where B has child D, gives A, B, D,
// C.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* child : go->transform().children()) CollectSubtree(&child->gameObject(), out);
}

}  // namespace

GameObject* SceneObjects::Create(std::string name, Scene* scene) {
  auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  go->scene_ = scene;
  GameObject* raw = go.get();
  St().objects.push_back(std::move(go));
  return raw;
}

const std::vector<std::unique_ptr<GameObject>>& SceneObjects::All() { return St().objects; }

void SceneObjects::MarkDestroy(GameObject* object) {
  if (object->destroyPending_ || object->dead_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  // The whole subtree is flagged so that searches skip it, but only the top object is queued. A
  // later Destroy on a child returns early, and DestroyNow collects the subtree afresh, including
  // children added since.
  for (GameObject* go : subtree) go->destroyPending_ = true;
  St().pendingObjects.push_back(object);
}

void SceneObjects::MarkDestroy(Component* component) {
  if (component->destroyPending_ || component->dead_) return;
  component->destroyPending_ = true;
  St().pendingComponents.push_back(component);
}

void SceneObjects::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  // Set before the callbacks, so a nested destroy or lifecycle sync returns at once.
  c->destroyed_ = true;
  c->destroyPending_ = true;
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    c->OnDisable();
  }
  // A component whose object was never active had no Awake, and so gets no OnDestroy.
  if (c->awoken_) c->OnDestroy();
  Routines::StopAllOf(c);
  // Comes after the callbacks, so it also removes delayed calls that OnDisable or OnDestroy has
  // just made.
  Routines::CancelAllInvokes(c);
  c->dead_ = true;
  St().anyDead = true;
}

void SceneObjects::DestroyNow(GameObject* object) {
  if (object->dead_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* go : subtree) go->destroyPending_ = true;
  // Every OnDisable first, then every OnDestroy, parents before children.
  for (GameObject* go : subtree)
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (c->enableCalled_ && !c->destroyed_) {
        // Cleared so that DestroyComponentNow does not call OnDisable a second time.
        c->enableCalled_ = false;
        c->OnDisable();
      }
    }
  for (GameObject* go : subtree)
    for (size_t i = 0; i < go->components_.size(); ++i) DestroyComponentNow(go->components_[i].get());
  // Only the top link is cut, so a surviving parent does not keep a pointer to freed memory; links
  // inside the subtree die with it.
  if (object->transform_.parent()) object->transform_.DetachFromParent();
  // Set last, so a Ref to any object of this tree still resolves during the callbacks.
  for (GameObject* go : subtree) go->dead_ = true;
  St().anyDead = true;
}

void SceneObjects::FlushDestroyed() {
  auto& s = St();
  // OnDestroy may destroy more; keep going until nothing is pending.
  while (!s.pendingObjects.empty() || !s.pendingComponents.empty()) {
    // Moved to a local list because callbacks may mark more, which would grow the vector being
    // walked.
    auto comps = std::move(s.pendingComponents);
    s.pendingComponents.clear();
    for (Component* c : comps) DestroyComponentNow(c);
    auto objs = std::move(s.pendingObjects);
    s.pendingObjects.clear();
    for (GameObject* go : objs) DestroyNow(go);
  }
  if (!s.anyDead) return;
  s.anyDead = false;
  for (auto& go : s.objects) {
    if (go->dead_) continue;
    std::erase_if(go->components_, [](const std::unique_ptr<Component>& c) { return c->dead_; });
    // Recounted because removed components may have been among the frame callers.
    go->frameCallers_ = static_cast<int>(
        std::count_if(go->components_.begin(), go->components_.end(),
                      [](const std::unique_ptr<Component>& c) { return c->wantsFrameCalls(); }));
  }
  std::erase_if(s.objects, [](const std::unique_ptr<GameObject>& go) { return go->dead_; });
}

void SceneObjects::DestroyScene(Scene* scene) {
  // Gathered first, since callbacks may create objects and so grow the store during the walk.
  std::vector<GameObject*> roots;
  for (auto& go : St().objects)
    if (!go->dead_ && !go->transform_.parent() && go->scene_ == scene) roots.push_back(go.get());
  for (GameObject* go : roots) DestroyNow(go);
}

void SceneObjects::DestroyAll() {
  std::vector<GameObject*> roots;
  for (auto& go : St().objects)
    if (!go->dead_ && !go->transform_.parent()) roots.push_back(go.get());
  for (GameObject* go : roots) DestroyNow(go);
  St().pendingObjects.clear();
  St().pendingComponents.clear();
  FlushDestroyed();
  St().objects.clear();
}

void SceneObjects::SetScene(GameObject* root, Scene* scene) { root->scene_ = scene; }

// Objects only marked for destruction still count; dead ones awaiting the flush do not.
size_t SceneObjects::Count() {
  size_t n = 0;
  for (auto& go : St().objects)
    if (!go->dead_) ++n;
  return n;
}

}  // namespace sv
