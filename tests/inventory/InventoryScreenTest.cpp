/*
 * Checks that the screen made by InventoryScreen::Build works as a whole, from a touch to a
 * changed stack. Selecting the mode builds the slots, the carousel settles on one, and taps move
 * the selection or use the item. The fixture loads the item catalogue, sets up the screen size,
 * event system and canvas, and then builds the screen under that canvas. Touches are scripted in a
 * list that the UI reads through a callback, so they take effect when frames are run. The last
 * test compares laid-out rectangles at four screen sizes.
 */
#include "inventory/InventoryScreen.h"

#include <vector>

#include "content/ContentDatabase.h"
#include "input/BaseInputMode.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventorySlot.h"
#include "platform/loc/Localization.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "support/EngineTest.h"
#include "support/ShippedContent.h"
#include "widgets/ScrollSnap.h"

namespace sv {
namespace {

// Accepts without asking for a player or their health, so a press on the use button costs exactly
// one unit.
struct AlwaysUse : ItemBehavior {
  bool TryUseItem(GameObject*) override { return true; }
};

// The built screen on a real canvas, driven by scripted taps through the event system.
class InventoryScreenTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ItemCatalogue::Load(ShippedContent().Items());
    ItemCatalogue::RegisterBehavior("HealBehavior", [](const ItemBehaviorDef&) { return std::make_shared<AlwaysUse>(); });
    // The width matters to the tests below: the middle of the screen is 1280 / 2 = 640.
    UI::SetScreenSize({1280, 720});
    // Returns the list as it stands at the moment of the call, so changing pointers between two
    // frames is all it takes to press or release.
    UI::SetPointerSource([this] { return pointers; });
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    RectTransform* root = CreateUIElement("Canvas", static_cast<Transform*>(nullptr));
    root->gameObject().AddComponent<Canvas>();
    inventory = InventoryScreen::Build(root->transform());
    RunFrames(1);
  }
  void TearDown() override {
    BaseInputMode::UnloadModes();
    Templates::Clear();
    UI::Reset();
    EngineTest::TearDown();
  }
  InventoryItem* Item(const char* name) { return ItemCatalogue::GetItemByName(name); }
  // The layout is brought up to date first, because the touch point is read from the target's
  // rectangle. Press and release get a frame each, since two states set within one frame would
  // leave just the last one to be seen. The rectangle is read once, so the finger stays put even
  // if the target glides away in between.
  void Tap(RectTransform* target) {
    Canvas::ForceUpdateCanvases();
    const Rect r = target->screenRect();
    pointers = {{0, r.center(), true}};
    RunFrames(1);
    pointers = {{0, r.center(), false}};
    RunFrames(1);
    pointers.clear();
  }
  // Looks the slot up afresh, as a rebuild replaces the slots and a pointer kept from before would
  // be stale. An index beyond the row throws instead of reading past the end.
  RectTransform* SlotRect(int i) { return inventory->InventorySlots.at(i)->GetComponent<RectTransform>(); }

  InventoryManager* inventory = nullptr;
  std::vector<UIPointer> pointers;
};

TEST_F(InventoryScreenTest, OpeningShowsTheStacksAndTheSelectedSlotSettlesEnlarged) {
  // Built closed: the panel stays hidden until the mode is selected, though the empty notice
  // inside the screen is already switched on.
  GameObject* panel = inventory->modeObjects.at(0).get();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(inventory->noItemsObject->activeSelf());

  // The gain is announced while the panel is still closed. The two adds after it pass false, so
  // this remains the single notification.
  inventory->AddItem(InventoryItemData(Item("IronOre"), 4), true);
  EXPECT_EQ(inventory->itemNotificationParent->transform().childCount(), 1);
  inventory->AddItem(InventoryItemData(Item("Stone"), 2), false);
  inventory->AddItem(InventoryItemData(Item("MedKit"), 1), false);
  BaseInputMode::SelectMode(inventory);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(inventory->noItemsObject->activeSelf());
  ASSERT_EQ(inventory->InventorySlots.size(), 3u);
  EXPECT_EQ(inventory->InventorySlots[2]->slotText->text, Localization::Get("MedKit") + " x1");

  // The notification is still there after 60 frames and gone after 60 + 120 = 180, so its lifetime
  // has to lie between the two.
  RunFrames(60);
  EXPECT_EQ(inventory->itemNotificationParent->transform().childCount(), 1) << "shown for a while";
  RunFrames(120);
  EXPECT_EQ(inventory->scrollSnap->SelectedItemID, 0);
  EXPECT_NEAR(SlotRect(0)->transform().localScale().x, 1.3f, 1e-3f);
  EXPECT_NEAR(SlotRect(1)->transform().localScale().x, 1.0f, 1e-3f);
  // Scrolling and scaling have moved the slots, so the layout is refreshed before a rectangle is
  // read.
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(SlotRect(0)->screenRect().center().x, 640.0f, 1.0f) << "the selection stands in the middle";
  // The notification has timed out and removed itself.
  EXPECT_EQ(inventory->itemNotificationParent->transform().childCount(), 0);
}

TEST_F(InventoryScreenTest, TappingASlotSelectsItAndTheUseButtonUsesIt) {
  inventory->AddItem(InventoryItemData(Item("Stone"), 2), false);
  inventory->AddItem(InventoryItemData(Item("MedKit"), 2), false);
  BaseInputMode::SelectMode(inventory);
  // Gives the carousel time to come to rest on slot 0 before a slot is touched.
  RunFrames(60);

  Tap(SlotRect(1));
  // The carousel and the manager each hold a selection of their own. The tap has to reach both, or
  // the description and the use button would belong to a different slot than the enlarged one.
  EXPECT_EQ(inventory->scrollSnap->SelectedItemID, 1);
  EXPECT_EQ(inventory->currentItemID, 1);
  EXPECT_EQ(inventory->descriptionText->text, Localization::Get("MedKit_d"));
  ASSERT_TRUE(inventory->useButton->activeSelf());

  RunFrames(120);  // glide to the tapped slot
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(SlotRect(1)->screenRect().center().x, 640.0f, 1.0f);
  // 2 - 1 = 1. The next tap uses the MedKit again without selecting it first, so a use that leaves
  // units in the stack must keep slot 1 selected.
  Tap(inventory->useButton->GetComponent<RectTransform>());
  EXPECT_EQ(inventory->GetItem(Item("MedKit"))->Count, 1);
  EXPECT_EQ(inventory->InventorySlots[1]->slotText->text, Localization::Get("MedKit") + " x1");

  Tap(inventory->useButton->GetComponent<RectTransform>());
  EXPECT_EQ(inventory->GetItem(Item("MedKit")), nullptr);
  EXPECT_EQ(inventory->InventorySlots.size(), 1u);
}

TEST_F(InventoryScreenTest, EveryRebuildSelectsTheFirstSlotOrClearsTheSelection) {
  // One kind of item: its description and use button show at once.
  inventory->AddItem(InventoryItemData(Item("MedKit"), 1), false);
  // No slot is tapped in this test, so the selection seen here comes from opening the screen.
  BaseInputMode::SelectMode(inventory);
  RunFrames(2);
  EXPECT_EQ(inventory->currentItemID, 0);
  EXPECT_TRUE(inventory->description->activeSelf());
  EXPECT_EQ(inventory->descriptionText->text, Localization::Get("MedKit_d"));
  ASSERT_TRUE(inventory->useButton->activeSelf());

  // The last one used: nothing is left to describe or use.
  Tap(inventory->useButton->GetComponent<RectTransform>());
  EXPECT_TRUE(inventory->InventorySlots.empty());
  EXPECT_FALSE(inventory->description->activeSelf());
  EXPECT_FALSE(inventory->useButton->activeSelf());
  EXPECT_TRUE(inventory->noItemsObject->activeSelf());

  // A used-up kind before another: the remaining one becomes the selection, with its own
  // text and no use button (stone cannot be used).
  inventory->AddItem(InventoryItemData(Item("MedKit"), 1), false);
  inventory->AddItem(InventoryItemData(Item("Stone"), 3), false);
  // Closing and opening again brings about the rebuild that gives the two new stacks their slots.
  BaseInputMode::DeselectMode(inventory);
  BaseInputMode::SelectMode(inventory);
  RunFrames(2);
  Tap(inventory->useButton->GetComponent<RectTransform>());
  ASSERT_EQ(inventory->InventorySlots.size(), 1u);
  // Stone has moved from slot 1 to slot 0, so the index reads 0 before and after the use. The
  // number alone would not show a stale selection; the button and the description do.
  EXPECT_EQ(inventory->currentItemID, 0);
  EXPECT_FALSE(inventory->useButton->activeSelf());
  EXPECT_NE(inventory->descriptionText->text, Localization::Get("MedKit_d"));
}

// The gameplay canvas (800 x 450 reference, matched half and half) on phones held either
// way and on the desktop: the description stays on the screen, and the use and "where to
// find" buttons and the selected slot overlap neither each other nor the description.
TEST_F(InventoryScreenTest, TheLowerPartFitsTheScreenInPortraitAndLandscape) {
  GameObject* canvasObject = &inventory->modeObjects.at(0)->transform().parent()->gameObject();
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {800, 450};
  // On 1280 x 720 both sides are 1.6 times the reference, but on 720 x 1280 the width is 0.9 times
  // and the height about 2.8 times, so the two sides pull the scale in opposite directions there.
  scaler->matchWidthOrHeight = 0.5f;
  // A usable item is needed, as the use button is one of the rectangles compared.
  inventory->AddItem(InventoryItemData(Item("MedKit"), 2), false);
  BaseInputMode::SelectMode(inventory);
  // Edges may touch: a rectangle that ends exactly at the screen's border still counts as inside.
  const auto within = [](const Rect& inner, const Rect& outer) {
    return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() &&
           inner.yMin() >= outer.yMin() && inner.yMax() <= outer.yMax();
  };
  // A gap along one axis is enough, and touching edges count as apart: if one ends at x = 100 and
  // the other begins at 100, they do not overlap.
  const auto apart = [](const Rect& a, const Rect& b) {
    return a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() ||
           b.yMax() <= a.yMin();
  };
  for (const Vector2 screen :
       {Vector2{824, 1830}, Vector2{720, 1280}, Vector2{1830, 824}, Vector2{1280, 720}}) {
    SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
    // The size changes while the screen is open, so the layout has to follow without the mode
    // being selected again.
    UI::SetScreenSize(screen);
    RunFrames(120);  // the selected slot grows to its full size
    Canvas::ForceUpdateCanvases();
    ASSERT_TRUE(inventory->useButton->activeSelf());
    const Rect shown{0, 0, screen.x, screen.y};
    const Rect description = inventory->description->GetComponent<RectTransform>()->screenRect();
    const Rect use = inventory->useButton->GetComponent<RectTransform>()->screenRect();
    const Rect where = inventory->whereButton->GetComponent<RectTransform>()->screenRect();
    EXPECT_TRUE(within(description, shown));
    EXPECT_TRUE(within(use, shown));
    EXPECT_TRUE(within(where, shown));
    EXPECT_TRUE(apart(use, where));
    EXPECT_TRUE(apart(use, description));
    EXPECT_TRUE(apart(where, description));
    const Rect text = inventory->descriptionText->GetComponent<RectTransform>()->screenRect();
    EXPECT_TRUE(within(text, description));
    // The selected slot, enlarged, stays clear of the description and of the screen's edges.
    const Rect selected = SlotRect(inventory->scrollSnap->SelectedItemID)->screenRect();
    EXPECT_TRUE(apart(selected, description));
    EXPECT_TRUE(within(selected, shown));
  }
}

}  // namespace
}  // namespace sv
