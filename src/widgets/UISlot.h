#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "widgets/Picture.h"

namespace sv {

class ScrollSnap;

// One entry of a ScrollSnap carousel. A tap selects it; during a drag its inner part
// follows the finger a little, as feedback that the row is being moved.
class UISlot : public Component, public IPointerClickHandler {
 public:
  // Template references; each may be absent.
  Ref<Image> slotImage;
  Ref<Text> slotText;
  std::vector<Ref<HorizontalLayoutGroup>> layout;
  Ref<RectTransform> parentTransform;

  void LoadSlot(const Picture& image, const std::string& text);
  // Tap: selects this slot in its carousel, unless the carousel is not interactable.
  void OnPointerClick(PointerEventData& e) override;
  // Drag feedback: the inner part moves a third of the pointer's movement along x.
  void AddDeltaXToParent(const PointerEventData& pointer);
  void RestoreDelta();

  // The carousel above this slot, found once.
  ScrollSnap* parent();

 private:
  Routine FixSlotLayout();
  Ref<ScrollSnap> parent_;
  bool parentSearched_ = false;
};

}  // namespace sv
