/*
 * Feeds simulated pointers to the event system and checks which object is hit and which handler
 * calls follow. The small components below record those calls; the set of interfaces each one
 * implements decides whether a press can become a tap, a drag or both. Down, MoveTo, Up, Tap and
 * Drag come from the UITest fixture and take points converted by Screen. Handler order matters as
 * much as the counts, so several tests compare the whole log.
 */
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Slider.h"
#include "UITestSupport.h"

namespace sv {
namespace {

// Records every pointer event it takes, in order.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  std::vector<std::string> log;
  Vector2 dragTotal{0, 0};
  void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
  void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
  void OnDrag(PointerEventData& e) override {
    // Drag calls in a row make one entry, so the log does not depend on how many frames a drag
    // lasts. The distance is still summed from every call.
    if (log.empty() || log.back() != "drag") log.push_back("drag");
    dragTotal += e.delta;
  }
  void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

// Takes only taps, like a slot inside a carousel.
class TapOnly : public Component, public IPointerClickHandler {
 public:
  int taps = 0;
  void OnPointerClick(PointerEventData&) override { ++taps; }
};

// Takes only drags, like a scroll view.
class DragOnly : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  int begins = 0, ends = 0;
  void OnBeginDrag(PointerEventData&) override { ++begins; }
  void OnDrag(PointerEventData&) override {}
  void OnEndDrag(PointerEventData&) override { ++ends; }
};

using EventSystemTest = UITest;

TEST_F(EventSystemTest, HitTestFindsTheTopmostTargetAndHonoursMasksAndRaycastFlags) {
  RectTransform* back = Box("back", {200, 200}, {200, 200});
  RectTransform* front = Box("front", {250, 200}, {100, 100});  // later sibling: on top
  RectTransform* child = Box("child", {150, 200}, {40, 40}, back);
  // Front spans x 200 to 300 and y 150 to 250, inside back's 100 to 300, so both contain this
  // point and the later sibling wins.
  EXPECT_EQ(UI::Raycast(Screen({250, 200})), &front->gameObject());
  EXPECT_EQ(UI::Raycast(Screen({150, 200})), &child->gameObject());
  EXPECT_EQ(UI::Raycast(Screen({120, 130})), &back->gameObject());
  EXPECT_EQ(UI::Raycast(Screen({500, 500})), nullptr);

  // The image is still drawn but no longer takes hits, so the ray reaches the box behind it.
  front->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(UI::Raycast(Screen({250, 200})), &back->gameObject());

  // A mask clips hits to its own rectangle.
  RectTransform* view = Box("view", {600, 300}, {100, 100});
  view->gameObject().AddComponent<RectMask2D>();
  // This box spans y 320 to 520 and its mask 250 to 350, so only 320 to 350 can be hit.
  RectTransform* inside = Box("inside", {600, 420}, {60, 200}, view);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(UI::Raycast(Screen({600, 450})), nullptr);  // outside the mask
  EXPECT_EQ(UI::Raycast(Screen({600, 340})), &inside->gameObject());

  // A second canvas with a higher order wins.
  auto* top = GameObject::Create("Top", nullptr, false)->AddComponent<Canvas>();
  top->sortingOrder = 5;
  top->gameObject().SetActive(true);
  RectTransform* over = Box("over", {150, 200}, {10, 10}, &top->rectTransform());
  Canvas::ForceUpdateCanvases();
  // The small box shares its centre with child, which was the hit here before the second canvas
  // existed.
  EXPECT_EQ(UI::Raycast(Screen({150, 200})), &over->gameObject());
  EXPECT_TRUE(UI::IsPointerOverUI(Screen({150, 200})));
  EXPECT_FALSE(UI::IsPointerOverUI(Screen({790, 10})));
}

TEST_F(EventSystemTest, CanvasGroupStopsBlockingAndInteraction) {
  RectTransform* panel = Box("panel", {400, 300}, {300, 300});
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  RectTransform* btnRt = Box("button", {400, 300}, {100, 50}, panel);
  auto* button = btnRt->gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  Tap(Screen({400, 300}));
  EXPECT_EQ(clicks, 1);

  // Turning off interaction stops the click but not the hit: the panel goes on shielding what lies
  // behind it.
  group->interactable = false;
  Tap(Screen({400, 300}));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_TRUE(UI::IsPointerOverUI(Screen({400, 300})));  // still there, still blocking

  group->interactable = true;
  // Now the hit itself fails, so the button gets no press although it is interactable again.
  group->blocksRaycasts = false;
  EXPECT_FALSE(UI::IsPointerOverUI(Screen({400, 300})));
  Tap(Screen({400, 300}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TapAndDragAreRoutedApart) {
  RectTransform* rt = Box("target", {400, 300}, {300, 300});
  auto* rec = rt->gameObject().AddComponent<Recorder>();

  Tap(Screen({400, 300}));
  EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "up", "click"}));

  // A move below the threshold is still a tap.
  rec->log.clear();
  Down(Screen({400, 300}));
  MoveTo(Screen({405, 300}));
  Up(Screen({405, 300}));
  EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "up", "click"}));

  rec->log.clear();
  Drag(Screen({400, 300}), Screen({480, 300}));
  // The up call comes before the end of the drag, and no click follows a drag.
  EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
  // 480 - 400 is the full distance, so the part covered before the threshold was crossed is not
  // lost.
  EXPECT_FLOAT_EQ(rec->dragTotal.x, 80);
}

TEST_F(EventSystemTest, DragOverATapTargetGoesToTheDragParentAndCancelsTheTap) {
  RectTransform* view = Box("view", {400, 300}, {400, 200});
  auto* scroller = view->gameObject().AddComponent<DragOnly>();
  RectTransform* slot = Box("slot", {400, 300}, {80, 80}, view);
  auto* tap = slot->gameObject().AddComponent<TapOnly>();

  // The press lands on the slot, which handles no drags, so its parent view receives the begin and
  // end. The slot must then not count a tap.
  Drag(Screen({400, 300}), Screen({300, 300}));
  EXPECT_EQ(scroller->begins, 1);
  EXPECT_EQ(scroller->ends, 1);
  EXPECT_EQ(tap->taps, 0);

  Tap(Screen({400, 300}));
  EXPECT_EQ(tap->taps, 1);
  // Releasing outside the slot is no tap.
  Down(Screen({400, 300}));
  // The point lies outside the slot's 360 to 440 by 260 to 340 area, so press and release have
  // different targets.
  Up(Screen({200, 500}));
  EXPECT_EQ(tap->taps, 1);
}

TEST_F(EventSystemTest, VanishedTouchEndsItsDragAndPressTracksUI) {
  RectTransform* rt = Box("target", {400, 300}, {300, 300});
  auto* rec = rt->gameObject().AddComponent<Recorder>();
  Down(Screen({400, 300}));
  EXPECT_TRUE(events->IsPointerPressOnUI());
  EXPECT_TRUE(events->PressBeganOnUI(0));
  // No pointer with id 3 is down, and the answer for an unknown id is false.
  EXPECT_FALSE(events->PressBeganOnUI(3));
  MoveTo(Screen({700, 550}));  // off the panel: still a press that began on it
  EXPECT_TRUE(events->PressBeganOnUI(0));
  MoveTo(Screen({450, 300}));
  // The pointer disappears without an up event, as when the system cancels a touch. The next frame
  // has to close the drag by itself, or the handler would wait for an end forever.
  pointers.clear();
  RunFrames(1);
  EXPECT_EQ(rec->log.back(), "end");
  EXPECT_FALSE(events->IsPointerPressOnUI());
}

TEST_F(EventSystemTest, ButtonTintsWhilePressedAndSliderFollowsThePointer) {
  RectTransform* btnRt = Box("button", {100, 100}, {100, 50});
  auto* button = btnRt->gameObject().AddComponent<Button>();
  Image* img = btnRt->GetComponent<Image>();
  Down(Screen({100, 100}));
  EXPECT_EQ(img->tint, button->colors.pressedColor);
  Up(Screen({100, 100}));
  EXPECT_EQ(img->tint, button->colors.normalColor);
  button->interactable = false;
  // The flag is a plain field, so the tint is checked only after a frame has run.
  RunFrames(1);
  EXPECT_EQ(img->tint, button->colors.disabledColor);

  RectTransform* sliderRt = Box("slider", {400, 300}, {200, 20});
  auto* slider = sliderRt->gameObject().AddComponent<Slider>();
  RectTransform* fill = CreateUIElement("fill", sliderRt);
  // Without extra size the fill's rectangle is exactly its anchors, so anchorMax.x can be read as
  // the filled fraction.
  fill->sizeDelta = {0, 0};
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  slider->fillRect.Reset(fill);
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  // The fill spans the slider's own rectangle, x from 300 to 500.
  Down(Screen({300 + 200 * 0.26f, 300}));
  // 0.26 of the range 0 to 10 is 2.6, which whole numbers round to 3.
  EXPECT_FLOAT_EQ(slider->value(), 3);
  MoveTo(Screen({480, 300}));  // a drag from the press point
  MoveTo(Screen({900, 300}));  // beyond the end: clamped
  Up(Screen({900, 300}));
  EXPECT_FLOAT_EQ(slider->value(), 10);
  // x = 480 gives (480 - 300) / 200 * 10 = 9, and x = 900 is clamped to 10. Each new value is
  // reported once.
  EXPECT_EQ(seen, (std::vector<float>{3, 9, 10}));
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);
  // Moves the fill to 5 / 10 without calling the listeners, so the list stays at three values.
  slider->SetValueWithoutNotify(5);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace sv

namespace sv {
namespace {

TEST_F(EventSystemTest, AFlickReleasedFarFromItsLastPositionStillDrags) {
  RectTransform* rt = Box("target", {400, 300}, {300, 300});
  auto* rec = rt->gameObject().AddComponent<Recorder>();
  Down(Screen({300, 300}));
  // No move event comes between press and release. The jump has to be found on the release itself,
  // with begin and drag sent before up, or the flick would pass for a tap.
  Up(Screen({480, 300}));  // one frame later, 180 pixels on
  EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
  EXPECT_FLOAT_EQ(rec->dragTotal.x, 180);
}

}  // namespace
}  // namespace sv
