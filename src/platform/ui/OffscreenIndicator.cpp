#include "platform/ui/OffscreenIndicator.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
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

void OffscreenIndicator::LateUpdate() {
  shown_ = 0;
  Camera* camera = Camera::main();
  auto* self = GetComponent<RectTransform>();
  Canvas* canvas = self ? self->canvas() : nullptr;
  if (camera && canvas) {
    const Vector2 screen = UI::ScreenSize();
    const float scale = canvas->scaleFactor();
    const Vector3 from =
        distanceFrom ? distanceFrom->transform().position() : camera->transform().position();
    for (OffscreenMarker* m : OffscreenMarker::All()) {
      if (!m->isActiveAndEnabled()) continue;
      const Vector3 target = m->TargetPosition();
      const Placement p = Place(camera->WorldToScreenPoint(target), screen, edgeMargin * scale);
      if (p.onScreen ? !m->showBox : !m->showArrow) continue;
      Slot& s = SlotAt(static_cast<size_t>(shown_++));
      s.root->SetActive(true);
      s.root->GetComponent<RectTransform>()->anchoredPosition = canvas->ScreenToCanvas(p.position);
      const float size = p.onScreen ? boxSize : arrowSize;
      auto* shape = s.graphic->GetComponent<RectTransform>();
      shape->sizeDelta = {size, size};
      shape->anchoredPosition = {0, 0};
      s.graphic->shape = p.onScreen ? IndicatorGraphic::Shape::Box : IndicatorGraphic::Shape::Arrow;
      s.graphic->angle = p.angle;
      s.graphic->color = m->color;
      // Off screen the picture and label sit inward of the arrow, so they never leave the
      // screen; on screen above and below the box.
      const float rad = p.angle * 3.14159265f / 180.0f;
      const Vector2 inward = -Vector2(std::cos(rad), std::sin(rad));
      const Vector2 pictureAt = p.onScreen ? Vector2(0, size * 0.5f + imageSize * 0.6f)
                                           : inward * (arrowSize * 0.6f + imageSize * 0.6f);
      const Vector2 labelAt = p.onScreen
                                  ? Vector2(0, -size * 0.5f - labelSize * 0.8f)
                                  : pictureAt + Vector2(0, -imageSize * 0.5f - labelSize * 0.7f);
      auto* picture = s.pictureRoot->GetComponent<RectTransform>();
      s.pictureRoot->SetActive(m->showImage);
      s.disc->cornerRadius = imageSize * 0.5f;
      s.picture->texture = m->image;
      s.picture->color = m->imageColor;
      picture->sizeDelta = {imageSize, imageSize};
      picture->anchoredPosition = pictureAt;
      auto* label = s.label->GetComponent<RectTransform>();
      s.label->gameObject().SetActive(m->showDistance);
      s.label->text = DistanceLabel(glm::distance(from, target));
      s.label->fontSize = labelSize;
      s.label->color = m->color;
      label->sizeDelta = {Text::MeasureWidth(s.label->text, labelSize, true) + 14,
                          labelSize * 1.4f};
      label->anchoredPosition = labelAt;
    }
  }
  for (size_t i = static_cast<size_t>(shown_); i < pool_.size(); ++i)
    if (pool_[i].root && pool_[i].root->activeSelf()) pool_[i].root->SetActive(false);
}

}  // namespace sv
