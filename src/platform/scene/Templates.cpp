/*
 * Maps names to factories and builds a new object from the factory for each Instantiate call,
 * rather than copying an existing one. Build creates the root inactive, the factory fills it, and
 * activation comes last. Prefab::Template builds one inactive object per name on first use and
 * keeps it in the persistent scene for later calls.
 */
#include "platform/scene/Templates.h"

#include <map>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sv {
namespace {

struct Entry {
  Templates::Factory factory;
  bool startActive = true;
  Ref<GameObject> templateObject;
};

// A std::map keeps references to its entries valid when a factory registers further templates
// during Build.
std::map<std::string, Entry>& Registry() {
  static std::map<std::string, Entry> r;
  return r;
}

GameObject* Build(const std::string& name, Entry& e, Transform* parent) {
  // Inactive, so components added by the factory do not run Awake before their fields are set.
  GameObject* root = GameObject::Create(name, parent, false);
  e.factory(*root);
  return root;
}

}  // namespace

void Templates::Register(const std::string& name, Factory factory, bool startActive) {
  // Prefabs are looked up by name at use, so existing ones pick up a newly registered factory.
  auto& e = Registry()[name];
  e.factory = std::move(factory);
  e.startActive = startActive;
  // The template object lives in the scene that survives loads: forgetting it alone would
  // keep it, its meshes and colliders, for the rest of the run, one more at every
  // registration (the gameplay scene registers its templates at each entry).
  if (GameObject* old = e.templateObject.get()) Destroy(old);
  // Destroy only marks the old object and a Ref holds until it is dead; without this reset,
  // Template() could return it for the rest of the frame.
  e.templateObject.Reset();
}

bool Templates::Has(const std::string& name) { return Registry().count(name) > 0; }

Prefab Templates::Get(const std::string& name) {
  if (!Has(name)) {
    Log::Error("Template not found: " + name);
    return {};
  }
  return Prefab(name);
}

void Templates::Clear() { Registry().clear(); }

// Drops the references without destroying the objects; the next Template() call builds new ones.
void Templates::ForgetTemplateObjects() {
  for (auto& [name, e] : Registry()) e.templateObject.Reset();
}

GameObject* Prefab::Template() const {
  auto it = Registry().find(name_);
  if (it == Registry().end()) return nullptr;
  Entry& e = it->second;
  if (!e.templateObject) {
    Scene* active = SceneManager::GetActiveScene();
    // Switched for the build, so that parentless objects land in the persistent scene, then put
    // back.
    SceneManager::SetActiveScene(SceneManager::PersistentScene());
    GameObject* t = Build(name_, e, nullptr);
    SceneManager::SetActiveScene(active);
    t->tag = "__template";
    e.templateObject.Reset(t);
  }
  return e.templateObject.get();
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  auto it = Registry().find(prefab.name());
  if (it == Registry().end()) {
    Log::Error("Template not found: " + prefab.name());
    return nullptr;
  }
  GameObject* go = Build(prefab.name(), it->second, parent);
  if (it->second.startActive) go->SetActive(true);
  return go;
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  auto it = Registry().find(prefab.name());
  if (it == Registry().end()) {
    Log::Error("Template not found: " + prefab.name());
    return nullptr;
  }
  GameObject* go = Build(prefab.name(), it->second, parent);
  // Placed before activation, so Awake and OnEnable see the final position.
  go->transform().SetPositionAndRotation(position, rotation);
  if (it->second.startActive) go->SetActive(true);
  return go;
}

}  // namespace sv
