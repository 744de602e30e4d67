/*
 * Answers whether an object may be used or hit by walking from it up to the root and stopping at
 * the first enabled group that refuses.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/GameObject.h"

namespace sv {

template <class F>
static bool AllGroups(const GameObject& object, F flag) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!flag(*g)) return false;
      // This group's own flag has already counted; only groups not yet visited are skipped.
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  return AllGroups(object, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
  return AllGroups(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace sv
