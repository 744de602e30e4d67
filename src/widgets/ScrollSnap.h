#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace sv {

class UISlot;

enum class ScrollDirection { horizontal = 0, vertical = 1 };

// A carousel over a scroll view: while the content moves fast the selection follows the
// slot under the centre; once it slows down the content glides so that the selected slot
// sits in the centre, enlarged. The owner of the list listens to OnSelectedID.
class ScrollSnap : public Component, public IDragHandler, public IEndDragHandler {
 public:
  static constexpr float kFreeMotionSpeed = 200.0f;  // units per second
  static constexpr float kSelectedScale = 1.3f;
  static constexpr float kSettleRate = 5.0f;  // fraction of the way per second

  // Scene references.
  Ref<ScrollRect> scrollRect;
  Ref<HorizontalLayoutGroup> horizontalLayout;
  Ref<VerticalLayoutGroup> verticalLayout;
  Ref<RectTransform> content;
  ScrollDirection scrollType = ScrollDirection::horizontal;

  int SelectedItemID = -1;
  Event<int> OnSelectedID;
  std::vector<Ref<UISlot>> contentSlots;

  RectTransform* listItem() const { return listItem_.get(); }

  // Selects a slot by index (any value is taken) and reports it at once.
  void SelectItem(int id);
  bool Interactable() const;
  void SetInteractable(bool value);
  void LoadItems(const std::vector<UISlot*>& slots);
  // Every slot below the carousel.
  void CacheSlots();
  void FixLayout();
  // Margins and layout again after the screen size changed (or when enabled).
  void OnScreenSizeUpdated();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnEnable() override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  // Nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4).
  static int RoundHalfToEven(float value);
  // Inner margin at each end of the axis so the first and last slot can stand in the middle.
  static int EndMargin(float viewExtent, float viewMinimum, float slotExtent);

 private:
  bool vertical() const { return scrollType == ScrollDirection::vertical; }
  float Spacing() const;
  float SlotStep() const;  // slot extent plus spacing
  void SetEndMargins();
  UISlot* SlotAt(int index) const;
  Routine InitLayout();

  bool ViewRectChanged() const;
  Ref<RectTransform> listItem_;
  Vector2 marginView_{-1, -1};  // the view size the margins were set for
  int screenToken_ = 0;
};

}  // namespace sv
