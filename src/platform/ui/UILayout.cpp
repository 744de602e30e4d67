/*
 * Sizes and places interface elements by walking from parent to child. Each element's rectangle is
 * computed from its parent's, grown or shrunk to its content if a fitter asks for it, and then
 * used to arrange and visit the children. The size queries take the first source that answers and
 * treat a disabled component as absent.
 */
#include "platform/ui/UILayout.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sv::UILayout {
namespace {

template <class T>
T* Enabled(const RectTransform& e) {
  T* c = e.GetComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

// With both anchors together on an axis, sizeDelta is the size itself. With stretched anchors it
// is only a difference from the parent's span, so the computed rectangle is read instead.
float CurrentSize(const RectTransform& e, int axis) {
  if (e.anchorMin[axis] == e.anchorMax[axis]) return e.sizeDelta[axis];
  return e.rect().size()[axis];
}

}  // namespace

bool IgnoresLayout(const RectTransform& element) {
  auto* le = Enabled<LayoutElement>(element);
  return le && le->ignoreLayout;
}

float PreferredSize(const RectTransform& e, int axis) {
  if (auto* le = Enabled<LayoutElement>(e)) {
    float v = axis == 0 ? le->preferredWidth : le->preferredHeight;
    // Zero is a real override; a negative value means none is set, and the content decides.
    if (v >= 0) return v;
  }
  if (auto* group = Enabled<HorizontalOrVerticalLayoutGroup>(e)) return group->PreferredSize(axis);
  if (auto* text = Enabled<Text>(e)) return text->PreferredSize(axis);
  return CurrentSize(e, axis);
}

void LayoutElementTree(RectTransform& e, const RectTransform* parent) {
  e.ComputeLayout(parent);
  if (auto* fitter = Enabled<ContentSizeFitter>(e)) {
    bool changed = false;
    for (int axis = 0; axis < 2; ++axis) {
      auto mode = axis == 0 ? fitter->horizontalFit : fitter->verticalFit;
      if (mode != ContentSizeFitter::FitMode::PreferredSize) continue;
      // A fitted element measures its content without its own override.
      float size;
      if (auto* group = Enabled<HorizontalOrVerticalLayoutGroup>(e))
        size = group->PreferredSize(axis);
      else if (auto* text = Enabled<Text>(e))
        size = text->PreferredSize(axis);
      else
        continue;
      e.SetSizeWithCurrentAnchors(axis, size);
      changed = true;
    }
    // The rectangle computed above predates the new size, and both the group and the children
    // build on it.
    if (changed) e.ComputeLayout(parent);
  }
  if (auto* group = Enabled<HorizontalOrVerticalLayoutGroup>(e)) group->Arrange();
  LayoutChildren(e);
}

void LayoutChildren(RectTransform& parent) {
  for (Transform* child : parent.transform().children()) {
    GameObject& go = child->gameObject();
    if (!go.activeSelf() || go.IsDestroyPending()) continue;
    if (auto* rt = go.GetComponent<RectTransform>()) LayoutElementTree(*rt, &parent);
  }
}

}  // namespace sv::UILayout
