#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Event.h"

namespace sv {

class GameObject;

// A named set of root objects. "menu" and "gameplay" are built by registered builders;
// scratch scenes (icon rendering) are created and unloaded by code.
class Scene {
 public:
  explicit Scene(std::string name, bool persistent = false)
      : name_(std::move(name)), persistent_(persistent) {}
  const std::string& name() const { return name_; }
  bool persistent() const { return persistent_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  // Engine side: set by the scene manager when the scene is unloaded.
  void MarkUnloaded() { loaded_ = false; }

 private:
  friend class SceneManager;
  std::string name_;
  bool persistent_;
  bool loaded_ = true;
};

// Progress of an asynchronous scene load; `isDone` turns true once the scene is built.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0.0f;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  static void RegisterScene(const std::string& name, Builder builder);
  static bool HasScene(const std::string& name);

  // Unloads every non-persistent scene and builds `name` as the active scene.
  // Returns false (and logs) for an unknown name.
  static bool LoadScene(const std::string& name);
  // The same, carried out at the start of the next frame.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  static Scene* GetActiveScene();
  static void SetActiveScene(Scene* scene);
  static Scene* CreateScene(const std::string& name);
  static void UnloadScene(Scene* scene);
  static void MoveGameObjectToScene(GameObject* root, Scene* scene);
  // The scene that keeps objects marked to survive loads.
  static Scene* PersistentScene();
  static const std::vector<std::unique_ptr<Scene>>& Scenes();

  static inline Event<Scene&> sceneLoaded;

  // Frame loop side: runs a pending asynchronous load.
  static void ProcessPendingLoads();
  // Destroys every scene and object (tests, shutdown). Registered builders stay.
  static void Reset();
};

}  // namespace sv
