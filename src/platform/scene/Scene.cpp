/*
 * Keeps the list of scenes and replaces its non-persistent ones when a registered scene is loaded.
 * LoadScene destroys the old objects, retires their scenes, makes the new scene active, runs its
 * builder and then raises sceneLoaded. LoadSceneAsync only records a request, which
 * ProcessPendingLoads later hands to LoadScene. All of it shares one SceneState, whose active and
 * persistent pointers refer to entries of its scenes list.
 */
#include "platform/scene/Scene.h"

#include <map>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneObjects.h"
#include "platform/time/StartupProfile.h"

namespace sv {
namespace {

// A non-null pendingOp means that a load is waiting; pendingName has meaning only then.
struct SceneState {
  std::map<std::string, SceneManager::Builder> builders;
  std::vector<std::unique_ptr<Scene>> scenes;
  std::vector<std::unique_ptr<Scene>> unloaded;  // kept until reset: dead objects may point here
  Scene* active = nullptr;
  Scene* persistent = nullptr;
  std::string pendingName;
  std::shared_ptr<AsyncOperation> pendingOp;
};

SceneState& SS() {
  static SceneState s;
  return s;
}

// Moves the scene to the unloaded list instead of freeing it, so Scene pointers held elsewhere
// stay valid until Reset. If it was active, the active slot becomes empty and the next
// GetActiveScene call fills it.
void Retire(Scene* scene) {
  auto& s = SS();
  for (auto it = s.scenes.begin(); it != s.scenes.end(); ++it)
    if (it->get() == scene) {
      scene->MarkUnloaded();
      s.unloaded.push_back(std::move(*it));
      s.scenes.erase(it);
      break;
    }
  if (s.active == scene) s.active = nullptr;
}

}  // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (auto& go : SceneObjects::All())
    if (!go->IsDead() && !go->transform().parent() && go->scene() == this) roots.push_back(go.get());
  return roots;
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
  SS().builders[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) { return SS().builders.count(name) > 0; }

bool SceneManager::LoadScene(const std::string& name) {
  auto& s = SS();
  auto it = s.builders.find(name);
  // Checked before anything is torn down, so an unknown name leaves the current scenes as they
  // were.
  if (it == s.builders.end()) {
    Log::Error("Scene not found: " + name);
    return false;
  }
  PersistentScene();
  // Collected first because Retire erases from s.scenes, which would upset a loop running over
  // that list.
  std::vector<Scene*> old;
  for (auto& sc : s.scenes)
    if (!sc->persistent()) old.push_back(sc.get());
  {
    StartupProfile::Scope profile(StartupProfile::enabled() ? "scene unload" : "");
    for (Scene* sc : old) {
      SceneObjects::DestroyScene(sc);
      Retire(sc);
    }
  }
  s.scenes.push_back(std::make_unique<Scene>(name));
  Scene* scene = s.scenes.back().get();
  // Active before the builder runs, so objects it creates without a parent land in the new scene.
  s.active = scene;
  StartupProfile::Scope profile(StartupProfile::enabled() ? "scene build: " + name : "");
  it->second(*scene);
  sceneLoaded.Invoke(*scene);
  return true;
}

// Holds one request at a time. With two calls before the next frame, the first handle reports
// isDone with progress still 0, and only the second name is loaded.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto& s = SS();
  if (s.pendingOp) s.pendingOp->isDone = true;  // a newer request replaces an unstarted one
  s.pendingName = name;
  s.pendingOp = std::make_shared<AsyncOperation>();
  return s.pendingOp;
}

void SceneManager::ProcessPendingLoads() {
  auto& s = SS();
  if (!s.pendingOp) return;
  // Taken out of the shared state before loading, so a builder or sceneLoaded handler that calls
  // LoadSceneAsync queues a fresh request for the next pass.
  auto op = std::move(s.pendingOp);
  std::string name = std::move(s.pendingName);
  s.pendingOp.reset();
  op->progress = 0.9f;
  LoadScene(name);
  op->progress = 1.0f;
  op->isDone = true;
}

// Never returns null: after the active scene is unloaded, the next call makes a new untitled one.
Scene* SceneManager::GetActiveScene() {
  auto& s = SS();
  if (!s.active) {
    // Objects made before any scene load (tests, start-up) live in an untitled scene.
    s.scenes.push_back(std::make_unique<Scene>("untitled"));
    s.active = s.scenes.back().get();
  }
  return s.active;
}

void SceneManager::SetActiveScene(Scene* scene) {
  if (scene && scene->isLoaded()) SS().active = scene;
}

// The new scene does not become active; objects reach it through SetActiveScene or
// MoveGameObjectToScene.
Scene* SceneManager::CreateScene(const std::string& name) {
  auto& s = SS();
  s.scenes.push_back(std::make_unique<Scene>(name));
  return s.scenes.back().get();
}

void SceneManager::UnloadScene(Scene* scene) {
  // A scene that was already retired also stops here, since its loaded flag is false.
  if (!scene || !scene->isLoaded() || scene->persistent()) return;
  SceneObjects::DestroyScene(scene);
  Retire(scene);
}

void SceneManager::MoveGameObjectToScene(GameObject* root, Scene* scene) {
  if (!root || !scene || root->transform().parent()) return;
  // Only root objects move; their children follow them.
  SceneObjects::SetScene(root, scene);
}

Scene* SceneManager::PersistentScene() {
  auto& s = SS();
  if (!s.persistent) {
    s.scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", true));
    s.persistent = s.scenes.back().get();
  }
  return s.persistent;
}

const std::vector<std::unique_ptr<Scene>>& SceneManager::Scenes() { return SS().scenes; }

void SceneManager::Reset() {
  auto& s = SS();
  // Objects go first, because their OnDisable and OnDestroy may still use their scene.
  SceneObjects::DestroyAll();
  s.scenes.clear();
  s.unloaded.clear();
  s.active = nullptr;
  s.persistent = nullptr;
  s.pendingOp.reset();
  s.pendingName.clear();
}

}  // namespace sv
