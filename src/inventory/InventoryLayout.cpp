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
  const bool low = area->rect().height < kShortHeight;
  const float row = low ? 50.0f : 60.0f;  // the buttons' middle above the bottom
  description->sizeDelta.x = std::min(kDescriptionWidth, width - 2 * kMargin);
  if (carousel) carousel->anchoredPosition.y = low ? 84.0f : 60.0f;
  if (narrow) {
    whereButton->anchorMin = whereButton->anchorMax = {0.5f, 0.0f};
    whereButton->anchoredPosition = {0, row};
    useButton->anchorMin = useButton->anchorMax = {0.5f, 0.0f};
    useButton->anchoredPosition = {0, row + 80};
    const bool useShown = useButton->gameObject().activeSelf();
    description->anchoredPosition = {0, row + (useShown ? 130.0f : 50.0f)};
  } else {
    // In the corners: side by side in the middle they touched on an 800-unit-wide screen.
    whereButton->anchorMin = whereButton->anchorMax = {0.0f, 0.0f};
    whereButton->anchoredPosition = {160, row};
    useButton->anchorMin = useButton->anchorMax = {1.0f, 0.0f};
    useButton->anchoredPosition = {-140, row};
    description->anchoredPosition = {0, row + (low ? 42.0f : 60.0f)};
  }
}

}  // namespace sv
