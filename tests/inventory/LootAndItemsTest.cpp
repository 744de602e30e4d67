/*
 * Covers how items reach the player and what they do there: loot rolls, opening a crate, healing
 * and unlocking a blueprint. LootBox::Roll takes its randomness as an argument, so one test
 * scripts the draws and another uses a seeded generator. Opening a crate sends the rolled stacks
 * through the fixture's inventory. Health and blueprints are reached through a shared instance and
 * shared hooks, which their tests point at local objects and clear again at the end.
 */
#include <deque>

#include "core/IPlayerHealth.h"
#include "guidance/Toast.h"
#include "inventory/BlueprintManager.h"
#include "inventory/HealBehavior.h"
#include "inventory/InventoryFixture.h"
#include "inventory/LootBox.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"

namespace sv {
namespace {

// Draws given in advance, to put a roll exactly on its edges.
struct ScriptedDraws {
  // Chance draws come from values and count draws from ranges, each used up from the front. A
  // script must hold as many numbers as the roll takes, because front on an empty deque is
  // undefined.
  std::deque<float> values, ranges;
  float Value() {
    const float v = values.front();
    values.pop_front();
    return v;
  }
  // Ignores the bounds and returns the scripted number, so the case itself has to stay within the
  // entry's {1, 3}.
  float Range(float, float) {
    const float v = ranges.front();
    ranges.pop_front();
    return v;
  }
};

using LootTest = InventoryFixture;

TEST_F(LootTest, RollsWinBelowTheChanceASureEntryAlwaysAndCountsAreTruncated) {
  struct Case {
    const char* name;
    float chance, draw, countDraw;
    bool won;
    int count;
  };
  // A draw wins when it lies strictly below the chance, so against 0.5 a draw of 0.49 wins and 0.5
  // loses. By that rule alone a chance of 1 would lose on a draw of 1.0, so it has to win
  // regardless. Counts lose their fraction: 2.999 becomes 2.
  const Case cases[] = {
      {"chance 0 never wins, even on a draw of 0", 0.0f, 0.0f, 0, false, 0},
      {"chance 1 wins on a draw of exactly 1", 1.0f, 1.0f, 2.0f, true, 2},
      {"just under the chance wins", 0.5f, 0.49f, 1.2f, true, 1},
      {"the chance itself does not", 0.5f, 0.5f, 0, false, 0},
      {"(1, 3) gives 2 just under 3", 0.9f, 0.1f, 2.999f, true, 2},
      {"(1, 3) gives 3 only at exactly 3", 0.9f, 0.1f, 3.0f, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDraws draws{{c.draw}, {c.countDraw}};
    const auto drop = LootBox::Roll({{Item("Stone"), c.chance, {1, 3}}}, draws);
    ASSERT_EQ(drop.size(), c.won ? 1u : 0u);
    if (c.won) EXPECT_EQ(drop[0].Count, c.count);
    EXPECT_TRUE(draws.ranges.empty() || !c.won);  // a count is drawn only for a win
  }
}

TEST_F(LootTest, ASeededGeneratorWinsAtTheChanceAndCountsSpanTheRange) {
  // A fixed seed repeats the same draws on each run, so the tolerances below cannot fail now and
  // then by chance.
  RandomGenerator random(20261230);
  // With truncation, {1, 3.99} gives 1, 2 and 3 almost equal shares: 1 / 2.99, 1 / 2.99 and 0.99 /
  // 2.99, all close to a third. An upper bound of 3 would make a count of 3 next to impossible.
  const std::vector<LootBox::RandomItemData> table = {{Item("Stone"), 0.25f, {1, 3.99f}},
                                                      {Item("IronOre"), 1.0f, {2, 2}}};
  int stoneWins = 0, counts[5] = {};
  const int rolls = 4000;
  for (int i = 0; i < rolls; ++i)
    for (const InventoryItemData& stack : LootBox::Roll(table, random)) {
      if (stack.Data == Item("IronOre")) {
        EXPECT_EQ(stack.Count, 2);
        continue;
      }
      ++stoneWins;
      // Asserted before the count is used as an index into the array.
      ASSERT_GE(stack.Count, 1);
      ASSERT_LE(stack.Count, 3);
      ++counts[stack.Count];
    }
  // 4000 rolls at 0.25 give about 1000 wins. Both tolerances are roughly four standard deviations
  // wide.
  EXPECT_NEAR(stoneWins / static_cast<float>(rolls), 0.25f, 0.03f);
  for (int n = 1; n <= 3; ++n)
    EXPECT_NEAR(counts[n] / static_cast<float>(stoneWins), 1 / 3.0f, 0.06f);
}

TEST_F(LootTest, OpeningABoxFillsTheInventoryBurstsAndTheBoxComesBackLater) {
  inventory->AddItem(InventoryItemData(Item("Stone"), 4), false);
  // Created inactive and switched on once the fields are filled, so the box starts up with its
  // model, particles and loot in place.
  GameObject* go = GameObject::Create("Crate", nullptr, false);
  GameObject* model = GameObject::Create("Model", &go->transform());
  auto* burst = GameObject::Create("Loot", &go->transform())->AddComponent<ParticleSystem>();
  // With this off, a burst that plays later must have been started by the opening.
  burst->main.playOnAwake = false;
  auto* box = go->AddComponent<LootBox>();
  box->boxModel.Reset(model);
  box->lootParticle.Reset(burst);
  // Two sure entries for the same item: one stack, two notifications.
  box->lootItems = {
      {Item("Stone"), 1.0f, {2, 2}}, {Item("Stone"), 1.0f, {3, 3}}, {Item("Carbon"), 0.0f, {1, 1}}};
  go->SetActive(true);
  RunFrames(1);
  ASSERT_TRUE(box->CanWalk());
  box->OnDestinatedEvent()();
  // 4 held + 2 + 3 = 9; the Carbon entry has chance 0 and adds nothing.
  EXPECT_EQ(inventory->GetItem(Item("Stone"))->Count, 9);
  EXPECT_EQ(inventory->GetItem(Item("Carbon")), nullptr);
  EXPECT_EQ(inventory->InventoryData.size(), 1u);
  EXPECT_EQ(NotificationCount(), 2);
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_FALSE(box->CanWalk());
  box->OpenBox();  // a second arrival while it goes: nothing more
  EXPECT_EQ(inventory->GetItem(Item("Stone"))->Count, 9);
  RunFrames(100);  // 1.67 s
  EXPECT_FALSE(model->activeSelf());
  // About 200.7 s after the opening the box is still away. The 6 frames further down add 2 s, so
  // the return must fall between 200.7 and 202.7 s.
  RunFrames(597, 1 / 3.0);  // 199 s more (a frame's step is at most a third of a second)
  EXPECT_FALSE(box->CanWalk());
  RunFrames(6, 1 / 3.0);
  EXPECT_TRUE(model->activeSelf());
  EXPECT_EQ(model->transform().localScale(), Vector3(1));
  EXPECT_TRUE(box->CanWalk());
}

// The astronaut's health as the healing item sees it.
struct FakeHealth : IPlayerHealth {
  // Starts full, at 100 of 100, which is the state in which the kit has to be refused.
  float value = 100, top = 100;
  int effects = 0;
  float health() const override { return value; }
  float maxHealth() const override { return top; }
  // Caps at the top value: setting 130 stores 100.
  void SetHealth(float v) override { value = std::min(v, top); }
  void PlayHealEffects() override { ++effects; }
};

TEST_F(LootTest, AHealingItemHealsAndIsUsedUpButIsKeptAtFullHealth) {
  FakeHealth health;
  IPlayerHealth::Instance = &health;
  HealBehavior::Register();
  InventoryItem* kit = Item("MedKit");
  ASSERT_TRUE(kit && kit->Behavior);
  inventory->AddItem(InventoryItemData(kit, 2), false);
  inventory->TriggerMode();
  RunFrames(1);
  // Makes sure the screen is open, or the check that it closes after the use would prove nothing.
  ASSERT_TRUE(inventory->ModeEnabled());
  inventory->OnSelectedItem(0);  // the carousel's pick (this fixture has no carousel)

  inventory->UseItem();  // full health: kept, the screen stays
  EXPECT_EQ(inventory->GetItem(kit)->Count, 2);
  EXPECT_TRUE(inventory->ModeEnabled());
  EXPECT_EQ(health.effects, 0);

  health.value = 40;
  inventory->UseItem();
  EXPECT_EQ(inventory->GetItem(kit)->Count, 1);
  EXPECT_GT(health.value, 40.0f);
  EXPECT_EQ(health.effects, 1);
  EXPECT_FALSE(inventory->ModeEnabled());  // used from the screen, which closes
  // The instance points at a local variable, so it must be cleared before the test returns and
  // that variable is gone.
  IPlayerHealth::Instance = nullptr;
}

TEST_F(LootTest, ABlueprintUnlocksOnceWithItsPanel) {
  std::vector<std::string> unlocked;
  BlueprintManager::Hooks& h = BlueprintManager::hooks();
  // Turns an item name into a prefab. The empty prefab for other names is what makes UnlockItem
  // refuse "Nothing".
  h.find = [](const std::string& name) {
    return name == "Turret" ? Prefab("BuildingTurret") : Prefab();
  };
  // This hook and addAccessed share the local list: one adds the prefab's name, the other looks
  // for it. The first unlock records "BuildingTurret", and the second finds it there and returns
  // false.
  h.isAccessed = [&unlocked](const Prefab& p) {
    return std::find(unlocked.begin(), unlocked.end(), p.name()) != unlocked.end();
  };
  h.addAccessed = [&unlocked](const Prefab& p, bool notification) {
    EXPECT_TRUE(notification);
    unlocked.push_back(p.name());
  };
  h.localizedName = [](const Prefab&) { return std::string("Turret"); };
  GameObject* go = GameObject::Create("Blueprints", nullptr, false);
  auto* blueprints = go->AddComponent<BlueprintManager>();
  GameObject* panel = GameObject::Create("Panel", nullptr, false);
  blueprints->blueprintGroup.Reset(panel);
  blueprints->blueprintItemText.Reset(GameObject::Create("Name")->AddComponent<Text>());
  go->SetActive(true);

  EXPECT_TRUE(blueprints->UnlockItem("Turret"));
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(blueprints->blueprintItemText->text, "Turret");
  // Hidden by hand, so that a second unlock that wrongly showed the panel would be noticed.
  panel->SetActive(false);
  EXPECT_FALSE(blueprints->UnlockItem("Turret"));  // already there: nothing shown
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(blueprints->UnlockItem("Nothing"));
  EXPECT_EQ(unlocked, std::vector<std::string>{"BuildingTurret"});
  // The hooks capture the local list by reference and are shared, so they are emptied before the
  // list goes out of scope.
  h = {};
}

}  // namespace
}  // namespace sv
