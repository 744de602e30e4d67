#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sv {

class GameObject;
class Component;
class Scene;

// The engine's store of live objects, in creation order. Internal to the engine core:
// game code uses GameObject::Create, Destroy and FindObjectsOfType.
class SceneObjects {
 public:
  static GameObject* Create(std::string name, Scene* scene);
  static const std::vector<std::unique_ptr<GameObject>>& All();
  static void MarkDestroy(GameObject* object);
  static void MarkDestroy(Component* component);
  // Destroys everything marked, with OnDisable and OnDestroy.
  static void FlushDestroyed();
  // Runs OnDisable/OnDestroy now; the memory is released by the next flush.
  static void DestroyNow(GameObject* object);
  static void DestroyComponentNow(Component* component);
  static void DestroyScene(Scene* scene);
  static void DestroyAll();
  static size_t Count();
  static void SetScene(GameObject* root, Scene* scene);
};

}  // namespace sv
