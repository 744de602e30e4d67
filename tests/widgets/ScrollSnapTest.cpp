/*
 * Drives a carousel frame by frame on a simulated screen and checks which slot it selects, what it
 * reports and where its content comes to rest. The fixture wires canvas, view, scroll view, layout
 * and carousel together without slots; each test adds the slots it needs and then runs frames or
 * calls the handlers directly. Selections are collected in order, so a test can also catch a
 * repeated or missing report.
 */
#include "widgets/ScrollSnap.h"

#include <vector>

#include "input/ScreenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UI.h"
#include "support/EngineTest.h"
#include "widgets/UISlot.h"

namespace sv {
namespace {

// A horizontal carousel of six 100-unit slots, 20 apart, in a 600-unit view on a canvas.
class ScrollSnapTest : public EngineTest {
 protected:
  // Slot width plus spacing, 100 + 20: slot i is centred when the content stands at x = -i * 120,
  // so slot 3 is at -360.
  static constexpr float kStep = 120.0f;

  void SetUp() override {
    EngineTest::SetUp();
    UI::SetScreenSize({600, 400});
    RectTransform* canvasRoot = CreateUIElement("Canvas", static_cast<Transform*>(nullptr));
    canvasRoot->gameObject().AddComponent<Canvas>();
    view = CreateUIElement("View", canvasRoot);
    view->Stretch();
    scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    scroll->vertical = false;
    content = CreateUIElement("Content", view);
    layout = content->gameObject().AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 20;
    scroll->content.Reset(content);
    snap = view->gameObject().AddComponent<ScrollSnap>();
    snap->scrollRect.Reset(scroll);
    snap->content.Reset(content);
    snap->horizontalLayout.Reset(layout);
    // Subscribed before the first frame, so the selection the carousel makes by itself at the
    // start is recorded too.
    snap->OnSelectedID.Subscribe([this](int id) { reported.push_back(id); });
  }
  void TearDown() override {
    UI::Reset();
    EngineTest::TearDown();
  }

  // Gives each slot an inner part, which is what a drag moves, and forces the layout at the end so
  // that sizes and positions hold before any frame has run.
  void AddSlots(int count) {
    for (int i = 0; i < count; ++i) {
      RectTransform* rt = CreateUIElement("Slot", content);
      rt->sizeDelta = {100, 100};
      UISlot* slot = rt->gameObject().AddComponent<UISlot>();
      RectTransform* inner = CreateUIElement("Inner", rt);
      slot->parentTransform.Reset(inner);
      slots.push_back(slot);
    }
    Canvas::ForceUpdateCanvases();
  }
  float Scale(int i) const { return slots[i]->transform().localScale().x; }

  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  HorizontalLayoutGroup* layout = nullptr;
  ScrollSnap* snap = nullptr;
  std::vector<UISlot*> slots;
  std::vector<int> reported;
};

// A negative velocity moves the content left, toward higher slots. The exact list of ids shows
// that no passed slot is skipped or reported twice, and that settling on slot 3 adds no further
// report.
TEST_F(ScrollSnapTest, AFlingSelectsEachPassedSlotOnceThenSnapsItToTheCentre) {
  AddSlots(6);
  RunFrames(1);
  EXPECT_EQ(reported, std::vector<int>{0});
  // Half the view minus half a slot at each end, so slot 0 and slot 5 can be centred.
  EXPECT_EQ(layout->padding.left, 250);
  EXPECT_EQ(layout->padding.right, 250);

  scroll->SetVelocity({-1000, 0});
  // Ten seconds at 60 frames a second, time for the fling to die down and for position and scale
  // to settle within the tolerances below.
  RunFrames(600);
  EXPECT_EQ(reported, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(snap->SelectedItemID, 3);
  EXPECT_NEAR(content->anchoredPosition.x, -3 * kStep, 0.5f);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(Scale(i), i == 3 ? 1.3f : 1.0f, 1e-3f) << i;
}

TEST_F(ScrollSnapTest, AScreenSizeChangeSetsTheEndMarginsAgain) {
  AddSlots(2);
  RunFrames(1);
  ASSERT_EQ(layout->padding.left, 250);
  UI::SetScreenSize({900, 400});
  // The stretched view must have its new width before the event is raised, since the margins are
  // checked with no frame in between. Half of 900 less half a slot gives 450 - 50 = 400.
  Canvas::ForceUpdateCanvases();
  ScreenManager::OnScreenSizeUpdated.Invoke();
  EXPECT_EQ(layout->padding.left, 400);
  EXPECT_EQ(layout->padding.right, 400);
  // The event is static and outlives the carousel, so a subscription left behind would call a
  // destroyed object in a later test.
  DestroyImmediate(&snap->gameObject());
  EXPECT_TRUE(ScreenManager::OnScreenSizeUpdated.Empty());
}

// A panel shown for the first time lays its view out only after the carousel's first frame:
// the margins follow the view's new size without any screen event.
TEST_F(ScrollSnapTest, AViewThatChangesSizeGetsItsEndMarginsAgain) {
  AddSlots(2);
  RunFrames(1);
  ASSERT_EQ(layout->padding.left, 250);
  view->Stretch({150, 0}, {150, 0});  // 300 wide
  Canvas::ForceUpdateCanvases();
  RunFrames(1);
  // Half of 300 less half a slot: 150 - 50 = 100.
  EXPECT_EQ(layout->padding.left, 100);
  EXPECT_EQ(layout->padding.right, 100);
}

TEST_F(ScrollSnapTest, FastMotionRoundsHalfSlotsToTheEvenSlot) {
  EXPECT_EQ(ScrollSnap::RoundHalfToEven(2.5f), 2);
  EXPECT_EQ(ScrollSnap::RoundHalfToEven(3.5f), 4);
  EXPECT_EQ(ScrollSnap::RoundHalfToEven(-0.5f), 0);
  EXPECT_EQ(ScrollSnap::RoundHalfToEven(2.51f), 3);
  // Odd sizes still give a whole margin: 300.5 - 50.5 = 250.
  EXPECT_EQ(ScrollSnap::EndMargin(601, -300.5f, 101), 250);

  AddSlots(6);
  scroll->SetEnabled(false);  // hold the content where the test puts it
  struct Case {
    float slots;
    // The position in slots is rounded, then kept within the six slots: -3 gives slot 0 and 9
    // gives slot 5.
    int selected;
  } cases[] = {{2.5f, 2}, {3.5f, 4}, {-3.0f, 0}, {9.0f, 5}};
  for (const Case& c : cases) {
    content->anchoredPosition = {-c.slots * kStep, 0};
    // The disabled scroll view does not move the content, but the speed still tells the carousel
    // that it is in fast motion, where it selects a slot without pulling toward it.
    scroll->SetVelocity({-500, 0});
    RunFrames(1);
    EXPECT_EQ(snap->SelectedItemID, c.selected) << c.slots;
    EXPECT_NEAR(content->anchoredPosition.x, -c.slots * kStep, 1e-3f) << "free motion does not pull";
  }
}

// No frame runs between the first calls, so the reports come from SelectItem itself. The -1 is
// passed on to listeners as it is, and the next frame replaces it with slot 0.
TEST_F(ScrollSnapTest, SelectItemReportsAtOnceAndMinusOneFallsBackToTheFirstSlot) {
  AddSlots(3);
  snap->SelectItem(2);
  EXPECT_EQ(reported, std::vector<int>{2});
  snap->SelectItem(-1);
  EXPECT_EQ(reported, (std::vector<int>{2, -1}));
  RunFrames(1);
  EXPECT_EQ(reported, (std::vector<int>{2, -1, 0}));
  EXPECT_EQ(snap->SelectedItemID, 0);
}

// Listeners get id 0 even when there is no slot behind it, so they must cope with a null
// listItem().
TEST_F(ScrollSnapTest, EmptyCarouselOnlySelectsTheFirstSlotOnce) {
  RunFrames(30);
  EXPECT_EQ(reported, std::vector<int>{0});
  EXPECT_EQ(snap->listItem(), nullptr);
}

TEST_F(ScrollSnapTest, TapSelectsTheSlotUnlessTheCarouselIsNotInteractable) {
  AddSlots(4);
  PointerEventData tap;
  snap->SetInteractable(false);
  EXPECT_FALSE(scroll->horizontal);
  slots[2]->OnPointerClick(tap);
  EXPECT_TRUE(reported.empty());
  snap->SetInteractable(true);
  slots[2]->OnPointerClick(tap);
  // Only the second tap is reported: the one made while not interactable is dropped, not kept for
  // later.
  EXPECT_EQ(reported, std::vector<int>{2});
}

TEST_F(ScrollSnapTest, DragMovesTheSelectedSlotsInnerPartAndTheEndRestoresIt) {
  AddSlots(3);
  // No frame runs in this test, so the slots are cached by hand before one is selected and
  // dragged.
  snap->CacheSlots();
  snap->SelectItem(1);
  PointerEventData drag;
  drag.delta = {30, 5};
  snap->OnDrag(drag);
  snap->OnDrag(drag);
  RectTransform* inner = slots[1]->parentTransform.get();
  // Two drags of 30 add up to 60, yet the inner part stands at 20: it does not follow the finger
  // one to one.
  EXPECT_FLOAT_EQ(inner->anchoredPosition.x, 20.0f);
  EXPECT_FLOAT_EQ(slots[0]->parentTransform->anchoredPosition.x, 0.0f);
  // Set by hand to show that the end of a drag resets x alone and leaves y as it was.
  inner->anchoredPosition.y = 7;
  snap->OnEndDrag(drag);
  EXPECT_FLOAT_EQ(inner->anchoredPosition.x, 0.0f);
  EXPECT_FLOAT_EQ(inner->anchoredPosition.y, 7.0f);
}

}  // namespace
}  // namespace sv
