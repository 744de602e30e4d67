/*
 * Registers enabled canvases and lays each out from the screen size. The scale factor turns screen
 * pixels into canvas units, so a width of 1080 pixels at scale 2 is 540 units. A layout pass walks
 * a sorted copy of the registry and sizes each root before its children.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"
#include "platform/time/FrameProfile.h"

namespace sv {
namespace {

std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

}  // namespace

float Canvas::scaleFactor() const {
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    return scaler->ComputeScale(screenSize());
  return 1.0f;
}

Vector2 Canvas::screenSize() const { return UI::ScreenSize(); }

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const { return screen / scaleFactor(); }

Vector2 Canvas::CanvasToScreen(Vector2 p) const { return p * scaleFactor(); }

RectTransform& Canvas::rectTransform() const { return *GetComponent<RectTransform>(); }

void Canvas::UpdateLayout() {
  FrameProfile::Scope profile(FramePhase::Interface);
  RectTransform& root = rectTransform();
  root.ComputeAsRoot(size());
  UILayout::LayoutChildren(root);
}

std::vector<Canvas*> Canvas::AllCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // The sort is stable, so equal orders keep the registry's order, which is the order of enabling.
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* c : AllCanvases()) c->UpdateLayout();
}

// `rectTransform()` dereferences its result without a check, so the component is added here if
// absent.
void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

// Erasing an absent pointer does nothing, so this and `OnDestroy` may both run for one canvas.
void Canvas::OnDisable() { std::erase(Registry(), this); }
void Canvas::OnDestroy() { std::erase(Registry(), this); }

}  // namespace sv
