/*
 * Keeps a row or column of slots snapping to the middle of a scroll view. Update takes the first
 * child of content as the measure for all slots, derives the step and the end margins from it, and
 * then either lets a fast scroll choose the selection or glides the content towards the slot
 * already chosen. Scrolling and taps both report their choice through SelectItem. Indexes are
 * child positions under content, so reordering the children changes what SelectedItemID refers to.
 */
#include "widgets/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "input/ScreenManager.h"
#include "platform/time/Time.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "widgets/UISlot.h"

namespace sv {

int ScrollSnap::RoundHalfToEven(float value) {
  const float lower = std::floor(value);
  const float diff = value - lower;
  int n = static_cast<int>(lower);
  // The remainder of a negative odd number is -1 in C++, so the test is against zero: -0.5 has
  // floor -1 and difference 0.5, and becomes 0.
  if (diff > 0.5f || (diff == 0.5f && (n % 2 != 0))) ++n;
  return n;
}

int ScrollSnap::EndMargin(float viewExtent, float viewMinimum, float slotExtent) {
  // With a centred pivot viewMinimum is minus half the extent: a view of 440 and slots of 92 give
  // 440 - 220 - 46 = 174, which puts the first slot's centre at 174 + 46 = 220, the middle.
  return static_cast<int>(viewExtent + viewMinimum) + static_cast<int>(slotExtent) / -2;
}

void ScrollSnap::SelectItem(int id) {
  SelectedItemID = id;
  OnSelectedID.Invoke(id);
}

bool ScrollSnap::Interactable() const {
  if (!scrollRect) return false;
  return vertical() ? scrollRect->vertical : scrollRect->horizontal;
}

void ScrollSnap::SetInteractable(bool value) {
  if (!scrollRect) return;
  (vertical() ? scrollRect->vertical : scrollRect->horizontal) = value;
}

void ScrollSnap::LoadItems(const std::vector<UISlot*>& slots) {
  contentSlots.clear();
  // Within this class the list serves the drag handlers only; the slots are not moved under
  // content here.
  for (UISlot* slot : slots) contentSlots.emplace_back(slot);
}

void ScrollSnap::CacheSlots() {
  contentSlots.clear();
  for (UISlot* slot : gameObject().GetComponentsInChildren<UISlot>(true)) contentSlots.emplace_back(slot);
}

float ScrollSnap::Spacing() const {
  if (vertical()) return verticalLayout ? verticalLayout->spacing : 0.0f;
  return horizontalLayout ? horizontalLayout->spacing : 0.0f;
}

float ScrollSnap::SlotStep() const {
  if (!listItem_) return 0.0f;
  const Rect& r = listItem_->rect();
  return (vertical() ? r.height : r.width) + Spacing();
}

bool ScrollSnap::ViewRectChanged() const {
  RectTransform* view = scrollRect ? scrollRect->GetComponent<RectTransform>() : nullptr;
  if (!view) return false;
  const Rect& v = view->rect();
  return v.width != marginView_.x || v.height != marginView_.y;
}

void ScrollSnap::SetEndMargins() {
  if (!listItem_ || !scrollRect) return;
  RectTransform* view = scrollRect->GetComponent<RectTransform>();
  if (!view) return;
  const Rect& v = view->rect();
  // Recorded before the layout group is checked, so a carousel without one does not come back here
  // every frame through ViewRectChanged.
  marginView_ = {v.width, v.height};
  const Rect& s = listItem_->rect();
  if (vertical()) {
    if (!verticalLayout) return;
    const int margin = EndMargin(v.height, v.y, s.height);
    verticalLayout->padding.top = margin;
    verticalLayout->padding.bottom = margin;
  } else {
    if (!horizontalLayout) return;
    const int margin = EndMargin(v.width, v.x, s.width);
    horizontalLayout->padding.left = margin;
    horizontalLayout->padding.right = margin;
  }
}

UISlot* ScrollSnap::SlotAt(int index) const {
  if (!content || index < 0 || index >= content->transform().childCount()) return nullptr;
  return content->transform().GetChild(index)->gameObject().GetComponent<UISlot>();
}

void ScrollSnap::Update() {
  if (SelectedItemID == -1) SelectItem(0);
  if (!content) return;
  Transform& row = content->transform();
  if (!listItem_) {
    if (row.childCount() == 0) return;
    listItem_.Reset(row.GetChild(0)->gameObject().GetComponent<RectTransform>());
    if (!listItem_) return;
    SetEndMargins();
  } else if (ViewRectChanged()) {
    // A panel opened for the first time has no laid-out view in its first frame: margins
    // taken then would leave the first and last slot off centre.
    SetEndMargins();
  }
  const float step = SlotStep();
  const int count = row.childCount();

  const Vector2 velocity = scrollRect ? scrollRect->velocity() : Vector2(0, 0);
  // The division needs a step above zero and the clamp needs at least one child; otherwise its
  // upper bound would lie below its lower one.
  if (glm::length(velocity) >= kFreeMotionSpeed && step > 0.0f && count > 0) {
    const Vector2 at = content->anchoredPosition;
    const float p = vertical() ? at.y / step : -at.x / step;
    // With a step of 110, x = -260 gives 2.36 and so slot 2. The clamp covers content pulled past
    // either end.
    const int index = std::clamp(RoundHalfToEven(p), 0, count - 1);
    if (index != SelectedItemID) {
      // OnDrag shifts only the selected slot, so the old one has to be put back before the
      // selection leaves it.
      if (UISlot* previous = SlotAt(SelectedItemID)) previous->RestoreDelta();
      SelectItem(index);
    }
    return;
  }

  // Real frame time, as the scroll view itself: lists in menus settle while the game clock
  // is stopped.
  const float f = std::clamp(Time::unscaledDeltaTime() * kSettleRate, 0.0f, 1.0f);
  Vector2 rest = content->anchoredPosition;
  if (vertical())
    rest.y = step * static_cast<float>(SelectedItemID);
  else
    rest.x = -step * static_cast<float>(SelectedItemID);
  // At 60 frames a second f is about 0.083, a twelfth of the remaining distance. Its limit of 1
  // makes a very long frame land on the target instead of overshooting.
  content->anchoredPosition += (rest - content->anchoredPosition) * f;
  for (int i = 0; i < count; ++i) {
    Transform& child = *row.GetChild(i);
    const float target = i == SelectedItemID ? kSelectedScale : 1.0f;
    const Vector3 s = child.localScale();
    child.SetLocalScale(s + (Vector3(target) - s) * f);
  }
}

void ScrollSnap::Awake() {
  screenToken_ = ScreenManager::OnScreenSizeUpdated.Subscribe([this] { OnScreenSizeUpdated(); });
}

// The subscribed lambda holds `this`, so it must not outlive the component.
void ScrollSnap::OnDestroy() { ScreenManager::OnScreenSizeUpdated.Unsubscribe(screenToken_); }

void ScrollSnap::OnEnable() { OnScreenSizeUpdated(); }

void ScrollSnap::OnScreenSizeUpdated() {
  if (!listItem_) return;
  SetEndMargins();
  // A disabled carousel gets its margins now and its layout pass from OnEnable, which runs this
  // again.
  if (isActiveAndEnabled()) FixLayout();
}

void ScrollSnap::FixLayout() { StartCoroutine(InitLayout()); }

Routine ScrollSnap::InitLayout() {
  if (horizontalLayout) horizontalLayout->SetEnabled(false);
  if (verticalLayout) verticalLayout->SetEnabled(false);
  co_await EndOfFrame{};
  if (horizontalLayout) horizontalLayout->SetEnabled(true);
  if (verticalLayout) verticalLayout->SetEnabled(true);
}

void ScrollSnap::OnDrag(PointerEventData& e) {
  if (contentSlots.empty()) return;
  if (UISlot* selected = SlotAt(SelectedItemID)) selected->AddDeltaXToParent(e);
}

void ScrollSnap::OnEndDrag(PointerEventData& e) {
  // Covers all the loaded slots, as SelectItem itself does not restore the slot it leaves, for
  // instance after a tap.
  for (auto& slot : contentSlots)
    if (slot) slot->RestoreDelta();
}

}  // namespace sv
