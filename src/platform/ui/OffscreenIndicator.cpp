#include "platform/ui/OffscreenIndicator.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/IndicatorGraphic.h"
#include "platform/ui/OffscreenMarker.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace sv {

OffscreenIndicator::Placement OffscreenIndicator::Place(const Vector3& s, Vector2 screen,
                                                        float margin) {
  Placement p;
  const Vector2 lo(margin, margin), hi(screen.x - margin, screen.y - margin);
  if (s.z > 0 && s.x >= lo.x && s.x <= hi.x && s.y >= lo.y && s.y <= hi.y) {
    p.onScreen = true;
    p.position = {s.x, s.y};
    return p;
  }
  const Vector2 centre = screen * 0.5f;
  Vector2 d(s.x - centre.x, s.y - centre.y);
  // Behind the camera the projection is mirrored through the centre.
  if (s.z <= 0) d = -d;
  if (std::abs(d.x) < 1e-4f && std::abs(d.y) < 1e-4f) d = {0, -1};
  const Vector2 half(std::max(1.0f, centre.x - margin), std::max(1.0f, centre.y - margin));
  const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
  const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
  p.position = centre + d * std::min(tx, ty);
  p.angle = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
  return p;
}

std::string OffscreenIndicator::DistanceLabel(float distance) {
  if (!(distance >= 0.0f)) return "";
  return std::to_string(static_cast<long long>(std::floor(distance))) + " m";
}

OffscreenIndicator::Slot& OffscreenIndicator::SlotAt(size_t i) {
  while (pool_.size() <= i) {
    Slot s;
    RectTransform* root = CreateUIElement("Pointer", &transform());
    root->anchorMin = root->anchorMax = {0, 0};
    root->sizeDelta = {0, 0};
    s.root.Reset(&root->gameObject());
    RectTransform* shape = CreateUIElement("Shape", root);
    s.graphic = shape->gameObject().AddComponent<IndicatorGraphic>();
    // The picture on a dark disc: an item's icon must not pass for the object in the world.
    RectTransform* picture = CreateUIElement("Picture", root);
    Image* disc = picture->gameObject().AddComponent<Image>();
    disc->color = {0.05f, 0.07f, 0.12f, 0.7f};
    disc->raycastTarget = false;
    RectTransform* icon = CreateUIElement("Icon", picture);
    icon->Stretch({4, 4}, {4, 4});
    s.picture = icon->gameObject().AddComponent<Image>();
    s.picture->raycastTarget = false;
    s.pictureRoot.Reset(&picture->gameObject());
    s.disc = disc;
    RectTransform* label = CreateUIElement("Distance", root);
    // A dark pill keeps the number readable over bright ground and sky.
    auto* pill = label->gameObject().AddComponent<Image>();
    pill->color = {0, 0, 0, 0.5f};
    pill->cornerRadius = 8;
    pill->raycastTarget = false;
    s.label = label->gameObject().AddComponent<Text>();
    s.label->alignment = TextAnchor::MiddleCenter;
    s.label->wrap = false;
    s.label->bold = true;
    pool_.push_back(s);
  }
  return pool_[i];
}

namespace {

constexpr float kHalfTurn = 3.14159265f;

Rect Around(Vector2 centre, Vector2 size) {
  return Rect::MinMax(centre - size * 0.5f, centre + size * 0.5f);
}
bool Overlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
Rect Union(const Rect& a, const Rect& b) {
  return Rect::MinMax(glm::min(a.min(), b.min()), glm::max(a.max(), b.max()));
}
bool Inside(const Rect& r, Vector2 size) {
  return r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= size.x && r.yMax() <= size.y;
}

}  // namespace

// At the screen's edge the picture and label sit inward of the arrow, so they never leave the
// screen; elsewhere (a box, an arrow beside a panel) above and below it.
void OffscreenIndicator::Arrange(Pointer& p) const {
  const float size = p.box ? boxSize : arrowSize;
  const bool stacked = p.box || p.turned;
  const float rad = p.angle * kHalfTurn / 180.0f;
  const Vector2 inward = -Vector2(std::cos(rad), std::sin(rad));
  p.pictureAt = stacked ? Vector2(0, size * 0.5f + imageSize * 0.6f)
                        : inward * (arrowSize * 0.6f + imageSize * 0.6f);
  p.labelAt = stacked ? Vector2(0, -size * 0.5f - labelSize * 0.8f)
                      : p.pictureAt + Vector2(0, -imageSize * 0.5f - labelSize * 0.7f);
}

Rect OffscreenIndicator::LabelRect(const Pointer& p, Vector2 labelAt) const {
  return Around(p.at + labelAt, {p.labelWidth, labelSize * 1.4f});
}

Rect OffscreenIndicator::Footprint(const Pointer& p) const {
  const float size = p.box ? boxSize : arrowSize;
  Rect r = Around(p.at, {size, size});
  if (p.marker->showImage) r = Union(r, Around(p.at + p.pictureAt, {imageSize, imageSize}));
  if (p.marker->showDistance) r = Union(r, LabelRect(p, p.labelAt));
  return r;
}

// The panels and buttons drawn over the pointers: the other elements of the parent that paint
// something of their own. One that covers most of the screen is a layer, not a panel.
std::vector<Rect> OffscreenIndicator::PanelsAbove() const {
  std::vector<Rect> panels;
  const Transform* parent = transform().parent();
  const auto* self = GetComponent<RectTransform>();
  if (!parent || !self) return panels;
  const Rect area = self->canvasRect();
  for (int i = 0; i < parent->childCount(); ++i) {
    const Transform* t = parent->GetChild(i);
    if (t == &transform() || !t->gameObject().activeInHierarchy()) continue;
    const auto* rt = t->gameObject().GetComponent<RectTransform>();
    const auto* graphic = t->gameObject().GetComponent<Graphic>();
    if (!rt || !graphic || !graphic->enabled()) continue;
    const Rect r = rt->canvasRect();
    if (r.width * r.height > 0.25f * area.width * area.height) continue;
    panels.push_back(r);
  }
  return panels;
}

// A pointer under a panel moves out by the shortest way that stays on the screen. A box moved
// off its object would frame nothing: beyond a nudge it becomes an arrow pointing at it. A
// box clear of the panels stays round its object (which is in view): only a picture a panel
// covers is left out, and its distance finds a place of its own.
void OffscreenIndicator::KeepClear(Pointer& p, const std::vector<Rect>& panels,
                                   Vector2 canvasSize) const {
  const auto hitBy = [&](const Rect& r) -> const Rect* {
    for (const Rect& panel : panels)
      if (Overlap(r, Around(panel.center(), panel.size() + Vector2(2 * clearGap)))) return &panel;
    return nullptr;
  };
  for (int pass = 0; pass < 3; ++pass) {
    // A box keeps its own square clear; an arrow its picture and distance too.
    const Rect f = p.box ? Around(p.at, {boxSize, boxSize}) : Footprint(p);
    const Rect* hit = hitBy(f);
    if (!hit) break;
    const Vector2 moves[] = {{hit->xMin() - clearGap - f.xMax(), 0},
                             {hit->xMax() + clearGap - f.xMin(), 0},
                             {0, hit->yMin() - clearGap - f.yMax()},
                             {0, hit->yMax() + clearGap - f.yMin()}};
    Vector2 best{0, 0};
    float bestLength = 1e30f;
    for (const Vector2& m : moves) {
      Rect moved = f;
      moved.x += m.x;
      moved.y += m.y;
      const float length = glm::length(m) + (Inside(moved, canvasSize) ? 0.0f : 1e20f);
      if (length < bestLength) bestLength = length, best = m;
    }
    p.at += best;
    // Nudged a little, a box still frames its object.
    if (p.box && glm::length(p.at - p.target) > boxSize * 0.25f) p.box = false, p.turned = true;
    if (p.turned) {
      const Vector2 d = p.target - p.at;
      if (glm::length(d) > 1e-3f) p.angle = std::atan2(d.y, d.x) * 180.0f / kHalfTurn;
    }
    Arrange(p);
  }
  if (p.box) p.pictureShown = !hitBy(Around(p.at + p.pictureAt, {imageSize, imageSize}));
}

// Nearest first: a distance that would cover one already placed (or a panel) goes below it,
// then above; with no room it is left out, while its pointer stays.
void OffscreenIndicator::PlaceLabels(std::vector<Pointer>& pointers,
                                     const std::vector<Rect>& panels, Vector2 canvasSize) const {
  std::vector<Pointer*> order;
  for (Pointer& p : pointers)
    if (p.marker->showDistance) order.push_back(&p);
  std::stable_sort(order.begin(), order.end(),
                   [](const Pointer* a, const Pointer* b) { return a->distance < b->distance; });
  std::vector<Rect> placed;
  const float step = labelSize * 1.4f + 2.0f;
  for (Pointer* p : order) {
    p->labelShown = false;
    for (const float k : {0.0f, -1.0f, -2.0f, 1.0f, 2.0f}) {
      const Vector2 at = p->labelAt + Vector2(0, k * step);
      const Rect r = LabelRect(*p, at);
      // Where its pointer puts it, a label may touch the screen's edge; moved, it may not.
      const bool free =
          (k == 0.0f || Inside(r, canvasSize)) &&
          std::none_of(placed.begin(), placed.end(),
                       [&](const Rect& o) { return Overlap(r, o); }) &&
          std::none_of(panels.begin(), panels.end(), [&](const Rect& o) { return Overlap(r, o); });
      if (!free) continue;
      p->labelAt = at;
      p->labelShown = true;
      placed.push_back(r);
      break;
    }
  }
}

void OffscreenIndicator::LateUpdate() {
  shown_ = 0;
  Camera* camera = Camera::main();
  auto* self = GetComponent<RectTransform>();
  Canvas* canvas = self ? self->canvas() : nullptr;
  std::vector<Pointer> pointers;
  Vector2 canvasSize{0, 0};
  if (camera && canvas) {
    const Vector2 screen = UI::ScreenSize();
    const float scale = canvas->scaleFactor();
    canvasSize = canvas->ScreenToCanvas(screen) - canvas->ScreenToCanvas({0, 0});
    const Vector3 from =
        distanceFrom ? distanceFrom->transform().position() : camera->transform().position();
    for (OffscreenMarker* m : OffscreenMarker::All()) {
      if (!m->isActiveAndEnabled()) continue;
      const Vector3 target = m->TargetPosition();
      const Vector3 projected = camera->WorldToScreenPoint(target);
      const Placement placement = Place(projected, screen, edgeMargin * scale);
      if (placement.onScreen ? !m->showBox : !m->showArrow) continue;
      Pointer p;
      p.marker = m;
      p.box = placement.onScreen;
      p.at = canvas->ScreenToCanvas(placement.position);
      p.target = canvas->ScreenToCanvas({projected.x, projected.y});
      p.angle = placement.angle;
      p.distance = glm::distance(from, target);
      p.text = DistanceLabel(p.distance);
      p.labelWidth = Text::MeasureWidth(p.text, labelSize, true) + 14;
      Arrange(p);
      pointers.push_back(std::move(p));
    }
  }
  const std::vector<Rect> panels = pointers.empty() ? std::vector<Rect>{} : PanelsAbove();
  for (Pointer& p : pointers) KeepClear(p, panels, canvasSize);
  PlaceLabels(pointers, panels, canvasSize);

  for (const Pointer& p : pointers) {
    const OffscreenMarker* m = p.marker;
    Slot& s = SlotAt(static_cast<size_t>(shown_++));
    s.root->SetActive(true);
    s.root->GetComponent<RectTransform>()->anchoredPosition = p.at;
    const float size = p.box ? boxSize : arrowSize;
    auto* shape = s.graphic->GetComponent<RectTransform>();
    shape->sizeDelta = {size, size};
    shape->anchoredPosition = {0, 0};
    s.graphic->shape = p.box ? IndicatorGraphic::Shape::Box : IndicatorGraphic::Shape::Arrow;
    s.graphic->angle = p.angle;
    s.graphic->color = m->color;
    auto* picture = s.pictureRoot->GetComponent<RectTransform>();
    s.pictureRoot->SetActive(m->showImage && p.pictureShown);
    s.disc->cornerRadius = imageSize * 0.5f;
    s.picture->texture = m->image;
    s.picture->color = m->imageColor;
    picture->sizeDelta = {imageSize, imageSize};
    picture->anchoredPosition = p.pictureAt;
    auto* label = s.label->GetComponent<RectTransform>();
    s.label->gameObject().SetActive(m->showDistance && p.labelShown);
    s.label->text = p.text;
    s.label->fontSize = labelSize;
    s.label->color = m->color;
    label->sizeDelta = {p.labelWidth, labelSize * 1.4f};
    label->anchoredPosition = p.labelAt;
  }
  for (size_t i = static_cast<size_t>(shown_); i < pool_.size(); ++i)
    if (pool_[i].root && pool_[i].root->activeSelf()) pool_[i].root->SetActive(false);
}

}  // namespace sv
