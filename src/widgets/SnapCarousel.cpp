/*
 * Assembles the carousel's object tree in code: the view carries the mask, the drag surface, the
 * ScrollRect and the ScrollSnap, and its child holds the row layout. The row starts empty;
 * ScrollSnap measures it once the first slot is added under content.
 */
#include "widgets/SnapCarousel.h"

#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "widgets/ScrollSnap.h"

namespace sv {

SnapCarousel SnapCarousel::Row(float slotSize, float spacing, float width, float margin) {
  SnapCarousel c;
  c.slotSize = slotSize;
  c.spacing = spacing;
  // Slots of 92 with a margin of 8 give 92 * 1.3 + 8 = 127.6, so the mask does not cut the
  // enlarged slot.
  c.viewSize = {width, slotSize * ScrollSnap::kSelectedScale + margin};
  return c;
}

ScrollSnap* SnapCarousel::Build(RectTransform* parent) const {
  RectTransform* view = CreateUIElement("Carousel", parent);
  view->anchorMin = anchorMin;
  view->anchorMax = anchorMax;
  view->sizeDelta = viewSize;
  view->anchoredPosition = position;
  view->gameObject().AddComponent<RectMask2D>();
  view->gameObject().AddComponent<Image>()->color = Color::clear();  // takes the drags
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->vertical = false;
  scroll->movementType = movement;
  RectTransform* content = CreateUIElement("Content", view);
  // Left edge on the view's left edge at position 0: with the carousel's end margins slot k
  // is centred at x = -k * (slot + spacing).
  content->anchorMin = content->anchorMax = {0.0f, 0.5f};
  // The size fitter changes the width as slots arrive; with the pivot on the left edge the row
  // grows to the right and the resting positions stay valid.
  content->pivot = {0.0f, 0.5f};
  content->sizeDelta = {0, slotSize};
  auto* row = content->gameObject().AddComponent<HorizontalLayoutGroup>();
  row->spacing = spacing;
  row->childAlignment = TextAnchor::MiddleLeft;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  content->gameObject().AddComponent<ContentSizeFitter>()->horizontalFit =
      ContentSizeFitter::FitMode::PreferredSize;
  scroll->content.Reset(content);
  auto* snap = view->gameObject().AddComponent<ScrollSnap>();
  snap->scrollRect.Reset(scroll);
  snap->content.Reset(content);
  snap->horizontalLayout.Reset(row);
  snap->scrollType = ScrollDirection::horizontal;
  return snap;
}

}  // namespace sv
