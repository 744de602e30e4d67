#pragma once

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneObjects.h"

namespace sv {

// Every live component of type T, in object creation order; active ones unless asked.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (auto& go : SceneObjects::All()) {
    if (go->IsDestroyPending()) continue;
    if (!includeInactive && !go->activeInHierarchy()) continue;
    for (T* c : go->template GetComponents<T>()) out.push_back(c);
  }
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (auto& go : SceneObjects::All()) {
    if (go->IsDestroyPending()) continue;
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (T* c = go->template GetComponent<T>()) return c;
  }
  return nullptr;
}

}  // namespace sv
