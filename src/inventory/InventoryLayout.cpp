#include "inventory/InventoryLayout.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace sv {

void InventoryLayout::Apply() {
  if (!area || !description || !useButton || !whereButton) return;
  const float width = area->rect().width;
  if (width <= 0) return;  // not laid out yet
  const bool narrow = width < kNarrowWidth;
  description->sizeDelta.x = std::min(kDescriptionWidth, width - 2 * kMargin);
  if (narrow) {
    whereButton->anchorMin = whereButton->anchorMax = {0.5f, 0.0f};
    whereButton->anchoredPosition = {0, 60};
    useButton->anchorMin = useButton->anchorMax = {0.5f, 0.0f};
    useButton->anchoredPosition = {0, 140};
    const bool useShown = useButton->gameObject().activeSelf();
    description->anchoredPosition = {0, useShown ? 190.0f : 110.0f};
  } else {
    // In the corners: side by side in the middle they touched on an 800-unit-wide screen.
    whereButton->anchorMin = whereButton->anchorMax = {0.0f, 0.0f};
    whereButton->anchoredPosition = {160, 60};
    useButton->anchorMin = useButton->anchorMax = {1.0f, 0.0f};
    useButton->anchoredPosition = {-140, 60};
    description->anchoredPosition = {0, 120};
  }
}

}  // namespace sv
