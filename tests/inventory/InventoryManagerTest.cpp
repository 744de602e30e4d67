/*
 * Follows items through the inventory: into the stack list, onto the slot screen, out again by
 * payment or use, and to and from the save system. Stacks enter through AddItem and are read back
 * from InventoryData, while InventorySlots mirrors that list from one rebuild to the next. A
 * rebuild comes from UpdateInventoryUI, from selecting the mode or from using up an item, so the
 * two lists can differ in between. Quest reports are caught by a handler set in SetUp, which lets
 * a test tell an announced gain from a silent one.
 */
#include "inventory/InventoryManager.h"

#include <string>
#include <utility>
#include <vector>

#include "core/QuestActions.h"
#include "input/BaseInputMode.h"
#include "inventory/InventoryFixture.h"
#include "persistence/SaveSystem.h"
#include "platform/loc/Localization.h"

namespace sv {
namespace {

class InventoryManagerTest : public InventoryFixture {
 protected:
  // The base runs first, then the handler goes in. It captures this, so it must not outlive the
  // test object, and TearDown has to undo it.
  void SetUp() override {
    InventoryFixture::SetUp();
    QuestActions::SetHandler([this](int count, const std::string& name) { actions.emplace_back(count, name); });
  }
  void TearDown() override {
    // Removed before the rest is torn down, so that nothing can append to actions through the
    // captured pointer any more.
    QuestActions::SetHandler(nullptr);
    BaseInputMode::UnloadModes();
    InventoryFixture::TearDown();
  }
  // Reports in order of arrival, count before name, such as {3, "mineIronOre"}.
  std::vector<std::pair<int, std::string>> actions;
};

TEST_F(InventoryManagerTest, CatalogueComesFromContentWithLocalizedTexts) {
  ASSERT_EQ(ItemCatalogue::Items().size(), Content().Items().size());
  InventoryItem* ore = inventory->GetItemByID("2");
  ASSERT_NE(ore, nullptr);
  EXPECT_EQ(ore->Name, "IronOre");
  EXPECT_EQ(ore->GetLocalizedName(), Localization::Get("IronOre"));
  EXPECT_EQ(ore->GetLocalizedDescription(), Localization::Get("IronOre_d"));
  // Rules out a lookup that just hands back its key: if Get returned "IronOre" for a missing text,
  // the name comparison above would still pass.
  EXPECT_NE(ore->GetLocalizedName(), "IronOre");
  EXPECT_EQ(inventory->GetItemByID("02"), nullptr);  // ids compare exactly
  EXPECT_EQ(ore->IconColor, ItemCatalogue::ParseColor("#A4502F"));
}

TEST_F(InventoryManagerTest, StacksMergeInPlaceAndNeverShareTheCallersStack) {
  // Kept in a variable so that its own count can be checked after the merge. The stack in the
  // inventory goes from 3 to 3 + 2 = 5, and a manager that held on to this object would change it
  // to 5 as well.
  InventoryItemData three(Item("IronOre"), 3);
  // Stone goes in first, so the ore has to land at index 1: a new kind is appended at the end.
  inventory->AddItem(InventoryItemData(Item("Stone"), 1), false);
  inventory->AddItem(three, false);
  ASSERT_EQ(inventory->InventoryData.size(), 2u);
  EXPECT_EQ(inventory->InventoryData[1]->Data, Item("IronOre"));
  EXPECT_EQ(inventory->InventoryData[1]->Count, 3);

  inventory->AddItem(InventoryItemData(Item("IronOre"), 2), false);
  ASSERT_EQ(inventory->InventoryData.size(), 2u);
  EXPECT_EQ(inventory->GetItem(Item("IronOre"))->Count, 5);
  EXPECT_EQ(three.Count, 3);
  EXPECT_NE(inventory->GetItem(Item("IronOre")), &three);
}

TEST_F(InventoryManagerTest, AnimatedGainShowsPlusCountAndReportsMineActions) {
  inventory->AddItem(InventoryItemData(Item("IronOre"), 3), true);
  ASSERT_EQ(NotificationCount(), 1);
  EXPECT_EQ(NotificationText(0), "+3");
  EXPECT_EQ(actions, (std::vector<std::pair<int, std::string>>{{3, "mineIronOre"}}));

  // Restoring a save and empty gains are silent.
  inventory->AddItem(InventoryItemData(Item("IronOre"), 2), false);
  // The animated flag is true here, so the silence comes from the count alone. Neither 0 nor -4
  // creates a Stone stack, and the list keeps its single ore entry.
  inventory->AddItem(InventoryItemData(Item("Stone"), 0), true);
  inventory->AddItem(InventoryItemData(Item("Stone"), -4), true);
  EXPECT_EQ(NotificationCount(), 1);
  EXPECT_EQ(actions.size(), 1u);
  EXPECT_EQ(inventory->InventoryData.size(), 1u);
  EXPECT_EQ(inventory->GetItem(Item("Stone")), nullptr);
}

TEST_F(InventoryManagerTest, AvailabilityRefusesMissingOrShortRequirements) {
  inventory->AddItem(InventoryItemData(Item("IronOre"), 5), false);
  inventory->AddItem(InventoryItemData(Item("Stone"), 50), false);
  // Measured against 5 ore and 50 stone. Holding exactly the amount needed is enough (5 of 5), one
  // more is not (6 of 5), and a single missing kind fails the whole list, as Carbon does although
  // the Stone beside it is there. An empty list asks for nothing and passes.
  struct Case {
    std::vector<InventoryItemData> need;
    bool available;
  } cases[] = {
      {{}, true},
      {{{Item("IronOre"), 5}}, true},
      {{{Item("IronOre"), 6}}, false},
      {{{Item("Stone"), 1}, {Item("Carbon"), 1}}, false},
      {{{Item("Stone"), 50}, {Item("IronOre"), 1}}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(inventory->CheckAvailability(c.need), c.available);
}

TEST_F(InventoryManagerTest, PayingLeavesAnEmptyStackUntilTheNextRebuild) {
  inventory->AddItem(InventoryItemData(Item("IronOre"), 2), false);
  inventory->AddItem(InventoryItemData(Item("Stone"), 4), false);
  // Ore goes 2 - 2 = 0 and Stone 4 - 1 = 3. Carbon is not held: it is passed over without creating
  // a stack, and the Stone entry after it is still paid.
  const std::vector<InventoryItemData> cost = {{Item("IronOre"), 2}, {Item("Carbon"), 1}, {Item("Stone"), 1}};
  inventory->SubResources(cost);
  // The used-up ore stack stays in the list, so until a rebuild a non-null result from GetItem
  // does not mean that any units are left; callers have to look at Count.
  ASSERT_EQ(inventory->InventoryData.size(), 2u);
  EXPECT_EQ(inventory->GetItem(Item("IronOre"))->Count, 0);
  EXPECT_EQ(inventory->GetItem(Item("Stone"))->Count, 3);

  // The rebuild drops stacks with a count of 0 from InventoryData itself, not just from the row of
  // slots.
  inventory->UpdateInventoryUI();
  ASSERT_EQ(inventory->InventorySlots.size(), 1u);
  EXPECT_EQ(inventory->InventorySlots[0]->data->Data, Item("Stone"));
  EXPECT_EQ(inventory->GetItem(Item("IronOre")), nullptr);
  EXPECT_FALSE(noItems->activeSelf());

  inventory->SubResources(std::vector<InventoryItemData>{{Item("Stone"), 3}});
  inventory->UpdateInventoryUI();
  EXPECT_TRUE(inventory->InventorySlots.empty());
  EXPECT_TRUE(noItems->activeSelf());
  // A stack removed at a rebuild comes back at the end.
  inventory->AddItem(InventoryItemData(Item("Carbon"), 1), false);
  inventory->AddItem(InventoryItemData(Item("IronOre"), 1), false);
  // Ore was the first stack at the start of the test and is now behind Carbon: the position
  // depends on when a stack was added, not on the item.
  EXPECT_EQ(inventory->InventoryData.back()->Data, Item("IronOre"));
}

TEST_F(InventoryManagerTest, ScreenShowsOneSlotPerStackWithNameAndCount) {
  inventory->AddItem(InventoryItemData(Item("IronOre"), 12), false);
  inventory->AddItem(InventoryItemData(Item("Stone"), 1), false);
  // No UpdateInventoryUI call is needed, as selecting the mode builds the slots.
  BaseInputMode::SelectMode(inventory);
  ASSERT_EQ(inventory->InventorySlots.size(), 2u);
  EXPECT_EQ(SlotText(0), Localization::Get("IronOre") + " x12");
  EXPECT_EQ(SlotText(1), Localization::Get("Stone") + " x1");
  EXPECT_EQ(content->transform().childCount(), 2);

  // Selecting the mode again rebuilds; old slots leave the row at once.
  BaseInputMode::DeselectMode(inventory);
  BaseInputMode::SelectMode(inventory);
  // Checked before a frame has run. Slots that were merely queued for destruction would still hang
  // under the content object and make this 4.
  EXPECT_EQ(content->transform().childCount(), 2);
  RunFrames(1);
  EXPECT_EQ(content->transform().childCount(), 2);
}

TEST_F(InventoryManagerTest, SelectingASlotShowsItsDescriptionAndUseButton) {
  inventory->AddItem(InventoryItemData(Item("IronOre"), 1), false);
  inventory->AddItem(InventoryItemData(Item("MedKit"), 1), false);
  inventory->UpdateInventoryUI();
  ItemCatalogue::RegisterBehavior("HealBehavior", [](const ItemBehaviorDef&) {
    struct Refuse : ItemBehavior {
      bool TryUseItem(GameObject*) override { return false; }
    };
    return std::make_shared<Refuse>();
  });

  EXPECT_FALSE(Playing(Sounds::click));
  // The argument is a slot position counted from 0: 1 is the MedKit, and 0 is the ore, which has a
  // description but nothing to use.
  inventory->OnSelectedItem(1);
  EXPECT_TRUE(Playing(Sounds::click));
  EXPECT_EQ(inventory->currentItemID, 1);
  EXPECT_TRUE(descriptionPanel->activeSelf());
  EXPECT_EQ(descriptionText->text, Localization::Get("MedKit_d"));
  EXPECT_TRUE(useButton->activeSelf());
  inventory->OnSelectedItem(0);
  EXPECT_FALSE(useButton->activeSelf());
  inventory->OnSelectedItem(7);  // beyond the slots: ignored
  EXPECT_EQ(inventory->currentItemID, 0);
}

// The factory creates the instances, so the test steers and reads them through static members.
// Statics keep their values from one test to the next, which is why the user sets both before
// relying on them.
struct CountingHeal : ItemBehavior {
  static inline bool accept = true;
  static inline int uses = 0;
  bool TryUseItem(GameObject*) override {
    ++uses;
    return accept;
  }
};

TEST_F(InventoryManagerTest, UsingTheLastUnitRemovesItAndARefusalKeepsTheCount) {
  ItemCatalogue::RegisterBehavior("HealBehavior", [](const ItemBehaviorDef&) { return std::make_shared<CountingHeal>(); });
  CountingHeal::uses = 0;
  inventory->AddItem(InventoryItemData(Item("Stone"), 3), false);
  inventory->AddItem(InventoryItemData(Item("MedKit"), 1), false);
  inventory->UpdateInventoryUI();
  inventory->OnSelectedItem(1);

  // A refusal still counts as a call, so uses rises to 1, but the stack and its slot stay as they
  // are.
  CountingHeal::accept = false;
  inventory->UseItem();
  EXPECT_EQ(inventory->GetItem(Item("MedKit"))->Count, 1);
  EXPECT_EQ(inventory->InventorySlots.size(), 2u);

  CountingHeal::accept = true;
  inventory->UseItem();
  EXPECT_EQ(CountingHeal::uses, 2);
  // 1 - 1 = 0, and UseItem rebuilds by itself, so the stack is gone at once, unlike after
  // SubResources.
  EXPECT_EQ(inventory->GetItem(Item("MedKit")), nullptr);
  ASSERT_EQ(inventory->InventorySlots.size(), 1u);
  EXPECT_EQ(inventory->InventorySlots[0]->data->Data, Item("Stone"));

  // An item without a behaviour is not used at all.
  inventory->OnSelectedItem(0);
  inventory->UseItem();
  EXPECT_EQ(inventory->GetItem(Item("Stone"))->Count, 3);
}

TEST_F(InventoryManagerTest, SaveHooksWriteStacksByIdAndRefuseUnknownIds) {
  // A reference to the shared hooks, not a copy, so the check after the manager's destruction sees
  // their current state.
  auto& hooks = SaveSystem::hooks().inventory;
  ASSERT_TRUE(hooks.stacks && hooks.add);
  // Id "2" is the ore. Its two gains merge to 4 + 1 = 5 and keep the first place, and the refused
  // id leaves no entry behind.
  EXPECT_TRUE(hooks.add({"2", 4}));
  EXPECT_TRUE(hooks.add({"1", 1}));
  EXPECT_TRUE(hooks.add({"2", 1}));
  EXPECT_FALSE(hooks.add({"9999", 3}));
  EXPECT_EQ(NotificationCount(), 0);
  EXPECT_TRUE(actions.empty());
  const auto out = hooks.stacks();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].itemID, "2");
  EXPECT_EQ(out[0].count, 5);
  EXPECT_EQ(out[1].itemID, "1");
  // Pins the saved form exactly: ids as strings, counts as numbers, stacks in inventory order.
  EXPECT_NE(SaveSystem::BuildSaveText().find(R"("inventoryData":[{"itemID":"2","count":5},{"itemID":"1","count":1}])"),
            std::string::npos);

  // Destroyed at once instead of at the end of a frame, so the next lines can check that the
  // manager took back its hooks and its Instance. A hook left in place would let a later save call
  // into a destroyed object.
  DestroyImmediate(&inventory->gameObject());
  EXPECT_FALSE(hooks.stacks);
  EXPECT_EQ(InventoryManager::Instance, nullptr);
}

}  // namespace
}  // namespace sv
