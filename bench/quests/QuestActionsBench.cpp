/*
 * Measures how fast reported actions are matched against open quest branches. The setup loads the
 * shipped content, fills an inventory, wires a quest manager to its panel objects, and then opens
 * three branches with one task each. Every timed iteration sends a batch of reports through the
 * static QuestManager::AddActions and then calls the manager's LateUpdate by hand, since no engine
 * frame is run.
 */
#include <benchmark/benchmark.h>

#include "content/ContentDatabase.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/FrameLoop.h"
#include "platform/ui/Text.h"
#include "quests/QuestBranch.h"
#include "quests/QuestManager.h"

namespace sv {
namespace {

// Builds a task that stays open for the whole run. With a skip item it also asks for 10 held,
// while the inventory below starts with 3 of each, so the held-item check has work to do without
// ending the task.
QuestData Task(const std::string& action, const std::string& skip) {
  QuestData q;
  q.actionName = action;
  q.NeedActions = 1 << 30;  // never completes: every report is counted
  if (!skip.empty()) q.SkipOnHaveItems = InventoryItemData(ItemCatalogue::GetItemByName(skip), 10);
  return q;
}

// A busy frame of play: a drill emptied, a crate opened, a station finishing, 100 reports
// in all against three open branches (a third of them advance one), then the frame's own
// check of held items.
void BM_AddActions100ReportsThreeBranches(benchmark::State& state) {
  Log::SetEcho(false);
  FrameLoop::Reset();
  ContentDatabase content;
  content.Load(SV_ASSET_DIR);
  ItemCatalogue::Load(content.Items());
  GameObject* inv = GameObject::Create("Inventory", nullptr, false);
  auto* inventory = inv->AddComponent<InventoryManager>();
  for (const char* item : {"Stone", "IronOre", "CopperOre", "Carbon", "Ice", "IronPlate"})
    inventory->InventoryData.push_back(
        std::make_shared<InventoryItemData>(ItemCatalogue::GetItemByName(item), 3));

  GameObject* go = GameObject::Create("QuestManager", nullptr, false);
  auto* manager = go->AddComponent<QuestManager>();
  manager->taskObject.Reset(GameObject::Create("panel"));
  manager->questButton.Reset(GameObject::Create("button"));
  manager->taskDesc.Reset(GameObject::Create("desc")->AddComponent<Text>());
  manager->taskHeader.Reset(GameObject::Create("header")->AddComponent<Text>());
  // Activated only after its panel, button and texts are set, and before any branch takes a quest.
  go->SetActive(true);
  const char* actions[] = {"mine Stone", "craft IronPlate", "build Drill"};
  const char* skips[] = {"Stone", "IronPlate", ""};
  for (int id = 0; id < 3; ++id) {
    GameObject* b = GameObject::Create("branch", nullptr, false);
    auto* branch = b->AddComponent<QuestBranch>();
    branch->ID = id;
    branch->Header = "qh0";
    branch->questData.push_back(Task(actions[id], skips[id]));
    b->SetActive(true);
    branch->TakeQuest(0);
  }
  const char* reports[] = {"mine Stone", "mine IronOre", "on p_verdant", "Craft IronPlate",
                           "mine Carbon"};
  for (auto _ : state) {
    // The five reports are cycled, so each is sent 20 times per iteration.
    for (int i = 0; i < 100; ++i) QuestManager::AddActions(1, reports[i % 5]);
    manager->LateUpdate();
  }
  // With kIsRate the library divides the total by the elapsed time, so this shows reports per
  // second.
  state.counters["reports"] = benchmark::Counter(100.0 * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
  FrameLoop::Reset();
}
BENCHMARK(BM_AddActions100ReportsThreeBranches)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sv
BENCHMARK_MAIN();
