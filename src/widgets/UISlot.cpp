#include "widgets/UISlot.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "widgets/ScrollSnap.h"

namespace sv {

ScrollSnap* UISlot::parent() {
  if (!parentSearched_ || !parent_) {
    parentSearched_ = true;
    parent_.Reset(GetComponentInParent<ScrollSnap>());
  }
  return parent_.get();
}

void UISlot::LoadSlot(const Picture& image, const std::string& text) {
  parent();
  if (slotImage) image.ApplyTo(*slotImage);
  if (slotText) slotText->text = text;
  if (isActiveAndEnabled() && !layout.empty()) StartCoroutine(FixSlotLayout());
}

// A label that changed its length only takes its new width after the groups have seen one
// frame with it, so they are switched off across two frame ends.
Routine UISlot::FixSlotLayout() {
  co_await EndOfFrame{};
  for (auto& group : layout)
    if (group) group->SetEnabled(false);
  co_await EndOfFrame{};
  for (auto& group : layout)
    if (group) group->SetEnabled(true);
}

void UISlot::OnPointerClick(PointerEventData&) {
  ScrollSnap* snap = parent();
  if (!snap || !snap->Interactable()) return;
  snap->SelectItem(transform().GetSiblingIndex());
}

void UISlot::AddDeltaXToParent(const PointerEventData& pointer) {
  if (!parentTransform) return;
  // Pointer movement is in screen pixels; the card moves in canvas units.
  float dx = pointer.delta.x;
  if (Canvas* canvas = parentTransform->canvas())
    if (canvas->scaleFactor() > 0) dx /= canvas->scaleFactor();
  parentTransform->anchoredPosition.x += dx / 3.0f;
}

void UISlot::RestoreDelta() {
  if (!parentTransform) return;
  parentTransform->anchoredPosition.x = 0;
}

}  // namespace sv
