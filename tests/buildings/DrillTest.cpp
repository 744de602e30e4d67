/*
 * Tests the drill from its preview survey of nearby deposits to the store that the player
 * collects. Ore places deposits and Drill places a drill with a battery beside it, either as a
 * preview or built. A built drill runs a loop: it waits for energy and room, pays for a step when
 * the step starts, and adds one kind of ore when it ends. Tests step that loop in quarter-second
 * frames, so `7 * 4` frames are seven seconds.
 */
#include "buildings/CraftingFixture.h"
#include "buildings/DrillBuilding.h"
#include "inventory/OreResource.h"
#include "platform/physics/SphereCollider.h"
#include "platform/random/Random.h"

namespace sv::test {
namespace {

// Deposits are put on this layer and the drill's mask is made from it; if the two differ, the
// survey misses unbroken deposits.
constexpr int kOreLayer = 9;

class DrillTest : public CraftingTest {
 protected:
  OreResource* Ore(const std::string& item, int count, Vector3 at) {
    GameObject* go = GameObject::Create("Ore" + item, nullptr, false);
    go->layer = kOreLayer;
    go->transform().SetPosition(at);
    auto* ore = go->AddComponent<OreResource>();
    ore->maxHealth = 1;
    ore->itemToCollect = InventoryItemData(Item(item), count);
    ore->model.Reset(GameObject::Create("Model", &go->transform()));
    auto* trigger = go->AddComponent<SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 0.5f;
    ore->trigger.Reset(trigger);
    go->SetActive(true);
    return ore;
  }
  // A drill at the origin with a battery holding `energy`; previewed or built.
  DrillBuilding* Drill(int energy, bool build = true) {
    auto* d = Make<DrillBuilding>("Drill", {0, 0, 0});
    d->wireRadius = 6;
    d->drillRadius = 9;
    d->drillLayerMask = Layers::Mask(kOreLayer);
    // A full cycle is these 5 seconds plus a 2 second wait, so tests count 7 seconds a step.
    d->miningTime = 5;
    d->storage = 10;
    // This is the level the batteries must reach before a step starts; the step itself takes 10.
    d->energyPerMinedItem = 12;
    d->previewSphere.Reset(GameObject::Create("Sphere", &d->transform()));
    d->resourcesLabel.Reset(d->gameObject().AddComponent<WorldLabel>());
    battery = Power(ElectricityBase::ElectricityType::battery, {3, 0, 0}, 6);
    battery->energyUnits = energy;
    if (build) d->InitializeBuilding();
    return d;
  }
  static int Of(const std::vector<InventoryItemData>& list, InventoryItem* item) {
    // Returns the first stack of the item, or 0 when the list has none.
    for (const InventoryItemData& s : list)
      if (s.Data == item) return s.Count;
    return 0;
  }
  ElectricityBase* battery = nullptr;
};

TEST_F(DrillTest, ThePreviewSurveysTheReachCountingBrokenDepositsAndDrawsALineToEach) {
  Ore("IronOre", 2, {4, 0, 0});
  OreResource* broken = Ore("IronOre", 2, {0, 0, 5});
  Ore("CopperOre", 1, {-6, 0, 3});
  Ore("CopperOre", 1, {30, 0, 0});  // out of reach
  // Breaking switches the trigger off, so a physics query alone would not find this deposit, yet
  // the survey has to count it.
  broken->ResourceBreak();
  ASSERT_FALSE(broken->trigger->enabled());
  RunFrames(1);

  DrillBuilding* drill = Drill(0, false);
  drill->OnPreviewed();
  // The deposits lie 4, 5 and about 6.7 from the drill, inside its radius of 9. Three deposits
  // give two stacks, because the iron of two is added up to 4.
  EXPECT_EQ(drill->nearbyResources.size(), 3u);
  ASSERT_EQ(drill->inventoryData.size(), 2u);
  EXPECT_EQ(Of(drill->inventoryData, Item("IronOre")), 4);
  EXPECT_EQ(Of(drill->inventoryData, Item("CopperOre")), 1);
  EXPECT_EQ(drill->resourceLines.size(), 3u);
  EXPECT_TRUE(drill->previewSphere->activeSelf());
  EXPECT_NE(drill->resourcesLabel->text.find(InventorySlot::SlotText(Item("IronOre"), 4)), std::string::npos);
  // Moving the preview replaces the lines rather than adding to them.
  drill->OnPreviewed();
  // The replaced lines need a frame to disappear before they can be counted.
  RunFrames(1);
  EXPECT_EQ(drill->resourceLines.size(), 3u);

  // Built: no sphere, no lines, the same survey.
  drill->InitializeBuilding();
  RunFrames(1);
  EXPECT_FALSE(drill->previewSphere->activeSelf());
  EXPECT_TRUE(drill->resourceLines.empty());
  EXPECT_EQ(Of(drill->inventoryData, Item("IronOre")), 4);
}

TEST_F(DrillTest, BrokenDepositsThatAreGoneOrSwitchedOffAreOutOfTheSurvey) {
  OreResource* gone = Ore("IronOre", 2, {4, 0, 0});
  OreResource* away = Ore("IronOre", 2, {0, 0, 5});  // on a planet that is not active
  OreResource* kept = Ore("CopperOre", 1, {-6, 0, 3});
  for (OreResource* ore : {gone, away, kept}) ore->ResourceBreak();
  // Broken deposits are found without their trigger, so the survey must itself drop those that are
  // destroyed or inactive. The frame below lets the destruction take effect.
  Destroy(&gone->gameObject());
  away->gameObject().SetActive(false);
  RunFrames(1);

  DrillBuilding* drill = Drill(0, false);
  drill->OnPreviewed();
  ASSERT_EQ(drill->nearbyResources.size(), 1u);
  EXPECT_EQ(drill->nearbyResources[0].get(), kept);
  EXPECT_EQ(Of(drill->inventoryData, Item("IronOre")), 0);
}

TEST_F(DrillTest, EachStepPaysTenAndAddsOneKindChosenEvenly) {
  Ore("IronOre", 2, {4, 0, 0});
  Ore("IronOre", 2, {0, 0, 5});
  Ore("CopperOre", 1, {-6, 0, 3});
  DrillBuilding* drill = Drill(1000);
  // Far above the 800 that 200 iron steps could bring, so the capacity never cuts a step short.
  drill->storage = 100000;
  // A fixed seed makes the sequence of choices, and so the totals below, the same on every run.
  Random::InitState(7);
  int iron = 0, copper = 0;
  for (int step = 0; step < 200; ++step) {
    const int ironBefore = Of(drill->minedItems, Item("IronOre"));
    const int copperBefore = Of(drill->minedItems, Item("CopperOre"));
    battery->energyUnits = 1000;
    RunFrames(7 * 4, 0.25);  // one step every miningTime + 2 seconds
    const int di = Of(drill->minedItems, Item("IronOre")) - ironBefore;
    const int dc = Of(drill->minedItems, Item("CopperOre")) - copperBefore;
    // A step brings the surveyed amount of one kind, 4 iron or 1 copper, and never a mix.
    ASSERT_TRUE((di == 4 && dc == 0) || (di == 0 && dc == 1)) << di << " " << dc;
    EXPECT_EQ(battery->energyUnits, 990);
    (di ? iron : copper)++;
  }
  // An even choice between the two kinds gives about 100 steps each. Choosing by deposit would
  // give copper about 67, and choosing by amount about 40, both under the bound.
  EXPECT_GT(iron, 70);
  EXPECT_GT(copper, 70);
}

TEST_F(DrillTest, TheStorageFillsToItsCapacityAndTheLoopWaitsForEnergyAndRoom) {
  Ore("IronOre", 4, {4, 0, 0});
  DrillBuilding* drill = Drill(15);  // at least 12 starts a step; 10 is paid
  EXPECT_FALSE(drill->IsMining());   // the survey comes once play runs: the next try starts
  // Nine frames are 2.25 seconds, just past the 2 second wait between tries.
  RunFrames(2 * 4 + 1, 0.25);
  EXPECT_TRUE(drill->IsMining());
  // The price is taken when the step starts: 15 - 10 leaves 5 while nothing has been stored yet.
  EXPECT_EQ(battery->energyUnits, 5);
  RunFrames(7 * 4, 0.25);
  EXPECT_EQ(drill->StoredCount(), 4);
  EXPECT_FALSE(drill->IsMining());  // 5 left: below the threshold
  RunFrames(20 * 4, 0.25);
  EXPECT_EQ(drill->StoredCount(), 4);

  // Between the threshold and the step's price the batteries are emptied.
  battery->energyUnits = 12;
  RunFrames(3 * 4, 0.25);
  EXPECT_TRUE(drill->IsMining());
  EXPECT_EQ(battery->energyUnits, 2);
  RunFrames(7 * 4, 0.25);
  EXPECT_EQ(drill->StoredCount(), 8);
  battery->energyUnits = 50;
  // Nine seconds cover the wait before a try and a whole step.
  RunFrames(9 * 4, 0.25);
  EXPECT_EQ(drill->StoredCount(), 10);  // 8 + 4 cut to the capacity
  // Refilled so that a lack of energy can't be what stops the next step.
  battery->energyUnits = 50;
  RunFrames(9 * 4, 0.25);
  EXPECT_EQ(drill->StoredCount(), 10);
  EXPECT_EQ(battery->energyUnits, 50);  // full: no step, nothing paid
}

TEST_F(DrillTest, WalkingToItCollectsTheStoreWithItsCueAndARunningStepKeepsItsStartLevel) {
  Ore("IronOre", 4, {4, 0, 0});
  DrillBuilding* drill = Drill(0);
  // A step that begins with 8 stored adds only 2, even though the store is collected while
  // it runs.
  drill->minedItems = {{Item("IronOre"), 8}};
  battery->energyUnits = 100;
  RunFrames(2 * 4 + 1, 0.25);
  ASSERT_TRUE(drill->IsMining());
  // The callback is kept so that it can be run twice, first on a filled store and then on an empty
  // one.
  const std::function<void()> arrive = drill->OnDestinatedEvent();
  arrive();
  EXPECT_EQ(Count("IronOre"), 8);
  EXPECT_EQ(actions["mineIronOre"], 8);
  EXPECT_TRUE(Playing(Sounds::opendrop));
  EXPECT_TRUE(drill->minedItems.empty());
  // Only the 5 seconds of the running step; the store was emptied meanwhile, but the room was
  // fixed at 10 - 8 = 2 when it began.
  RunFrames(5 * 4, 0.25);
  EXPECT_EQ(drill->StoredCount(), 2);

  // An empty store: nothing visible.
  drill->minedItems.clear();
  // The first collection may still be sounding, so the cue is stopped before the empty store is
  // tried.
  audio->sources[static_cast<int>(Sounds::opendrop)]->Stop();
  const int notices = notes->transform().childCount();
  arrive();
  EXPECT_FALSE(Playing(Sounds::opendrop));
  EXPECT_EQ(notes->transform().childCount(), notices);
}

TEST_F(DrillTest, TheStoreIsSavedAndComesBackOnLoadWithinItsCapacity) {
  DrillBuilding* drill = Drill(0);
  // Nine items in all, which fits the capacity of 10, so nothing is cut on the way back.
  drill->minedItems = {{Item("IronOre"), 6}, {Item("CopperOre"), 3}};
  const std::string saved = drill->GetExtraData();

  DrillBuilding* restored = Drill(0);
  restored->LoadExtraData(saved);
  ASSERT_EQ(restored->minedItems.size(), 2u);
  EXPECT_EQ(restored->minedItems[0].Data, Item("IronOre"));  // the order of first arrival
  EXPECT_EQ(restored->minedItems[0].Count, 6);
  EXPECT_EQ(restored->minedItems[1].Data, Item("CopperOre"));
  EXPECT_EQ(restored->minedItems[1].Count, 3);
  EXPECT_NE(restored->resourcesLabel->text.find(InventorySlot::SlotText(Item("CopperOre"), 3)),
            std::string::npos);

  // Saved stacks name their item by id, so the real ids are spliced into the JSON below.
  const std::string iron = Item("IronOre")->id, copper = Item("CopperOre")->id;
  struct Case {
    std::string extras;
    int iron, copper;
  };
  const Case cases[] = {
      {R"({"energy":0})", 0, 0},  // saved before the store was kept
      {"", 0, 0},
      {R"({"energy":0,"minedItems":7})", 0, 0},
      // Capacity 10: what the file holds beyond it is cut, in file order.
      {R"({"energy":0,"minedItems":[{"itemID":")" + iron + R"(","count":8},{"itemID":")" + copper +
           R"(","count":5}]})",
       8, 2},
      // Unknown items, empty and negative stacks and broken records add nothing.
      {R"({"minedItems":[{"itemID":"nope","count":3},{"itemID":")" + iron +
           R"(","count":-4},7,{"itemID":")" + copper + R"(","count":2}]})",
       0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extras);
    // One iron is already stored before each load. Loading must replace it: cases that bring no
    // iron expect 0, and the stack of 8 expects 8 rather than 9.
    restored->minedItems = {{Item("IronOre"), 1}};
    restored->LoadExtraData(c.extras);
    EXPECT_EQ(Of(restored->minedItems, Item("IronOre")), c.iron);
    EXPECT_EQ(Of(restored->minedItems, Item("CopperOre")), c.copper);
  }
}

}  // namespace
}  // namespace sv::test
