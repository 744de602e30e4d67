#pragma once

#include <functional>
#include <string>

#include "platform/math/Math.h"

namespace sv {

class GameObject;
class Transform;

// A named object template. Its template object is built once, inactive (so no Awake runs),
// for code that reads authored fields such as a building's name or recipe.
class Prefab {
 public:
  Prefab() = default;
  explicit Prefab(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  explicit operator bool() const { return !name_.empty(); }
  bool operator==(const Prefab&) const = default;
  // The inactive template object; nullptr for an unknown name.
  GameObject* Template() const;
  template <class T>
  T* GetComponent() const;

 private:
  std::string name_;
};

// The registry of template factories. A factory fills an inactive root object with
// children and components; Instantiate then places and activates it.
class Templates {
 public:
  using Factory = std::function<void(GameObject& root)>;
  static void Register(const std::string& name, Factory factory, bool startActive = true);
  static bool Has(const std::string& name);
  // Logs and returns an empty prefab for an unknown name.
  static Prefab Get(const std::string& name);
  static void Clear();
  // Drops built template objects (they are rebuilt on demand); for engine resets.
  static void ForgetTemplateObjects();
};

GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// Position and rotation are in world space, also when a parent is given.
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace sv

#include "platform/scene/GameObject.h"

template <class T>
T* sv::Prefab::GetComponent() const {
  GameObject* t = Template();
  return t ? t->GetComponent<T>() : nullptr;
}
