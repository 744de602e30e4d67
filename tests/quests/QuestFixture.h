/*
 * Builds a small quest world for tests without loading a scene: services first, then a manager
 * wired to bare objects, then branches made from short rows. A test describes quests with Dialog()
 * and Task(), turns them into a component with Branch(), and starts them itself with TakeQuest().
 * Progress comes from reported actions or from Give(), and is read back through the manager's
 * record of the branch. Settings, clock, ads and analytics are shared by the whole process, so
 * they are reset around each test.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/AppConfig.h"
#include "inventory/InventoryFixture.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/loc/Localization.h"
#include "platform/time/Time.h"
#include "quests/QuestBranch.h"
#include "quests/QuestManager.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"

namespace sv {

// One row of a test branch.
struct QuestRow {
  QuestType type = QuestType::Task;
  std::string action;
  int need = 1;
  std::string skipItem;  // empty: none
  int skipCount = 0;
};
// A dialog has no action to report; a tap passes it.
inline QuestRow Dialog() {
  return {QuestType::FullscreenDialog, "", 1};
}
// `need` counts reported actions, while `skip` and `skipCount` name the held items that complete
// the task without them.
inline QuestRow Task(std::string action, int need, std::string skip = "", int skipCount = 0) {
  return {QuestType::Task, std::move(action), need, std::move(skip), skipCount};
}

// The shipped catalogue and texts, an inventory, the ad and analytics services, and a quest
// manager with plain objects for its panel, button and dialog. No planet view: the panel
// opens at once.
class QuestTest : public InventoryFixture {
 protected:
  void SetUp() override {
    InventoryFixture::SetUp();
    Localization::SetLanguage("en");
    Time::SetTimeScale(1.0f);
    AdNetwork::Get().Reset();
    AppConfig c;
    c.adReadySeconds = 0.1f;
    c.analyticsApiKey = "5f0c7a1e-3b2d-4c8e-9a61-7d2e4b9c0f13";
    AppConfig::Set(c);
    AnalyticsSink::GetInstance().Reset();
    // The process id in the name keeps test processes running side by side from writing to the
    // same file.
    AnalyticsSink::GetInstance().SetFile(std::filesystem::temp_directory_path() /
                                         ("sv-quests-" + std::to_string(::getpid()) + ".jsonl"));
    AnalyticsActivator::IsFirstLaunch = false;
    // Created inactive so that waitAdsGroup is assigned before the services become active; the
    // quest manager below is wired the same way.
    GameObject* services = GameObject::Create("services", nullptr, false);
    ads = services->AddComponent<AdsManager>();
    services->AddComponent<AnalyticsManager>();
    ads->waitAdsGroup = GameObject::Create("waitAds", nullptr, false);
    services->SetActive(true);

    GameObject* go = GameObject::Create("QuestManager", nullptr, false);
    manager = go->AddComponent<QuestManager>();
    panel = GameObject::Create("panel", nullptr, false);
    button = GameObject::Create("button", nullptr, false);
    dialog = GameObject::Create("dialog", nullptr, false);
    manager->taskObject.Reset(panel);
    manager->questButton.Reset(button);
    manager->fullScreen.Reset(dialog);
    manager->taskHeader.Reset(GameObject::Create("header")->AddComponent<Text>());
    manager->taskDesc.Reset(GameObject::Create("desc")->AddComponent<Text>());
    manager->fullSreenDesc.Reset(GameObject::Create("dialogText")->AddComponent<Text>());
    go->SetActive(true);
    // Twelve frames at 60 a second are 0.2 s, past the 0.1 s set as adReadySeconds.
    RunFrames(12);  // ads become ready
  }
  void TearDown() override {
    // The path is read from the sink, so the file goes before the sink is reset.
    std::filesystem::remove(AnalyticsSink::GetInstance().file());
    AnalyticsSink::GetInstance().Reset();
    AdNetwork::Get().Reset();
    AnalyticsActivator::IsFirstLaunch = false;
    Time::SetTimeScale(1.0f);
    InventoryFixture::TearDown();
  }

  // The ID also picks the texts: branch 0 has the header key "qh0" and its first quest reads
  // "q0u0". The object stays inactive until its list is filled, and no quest is taken here. By
  // default no interstitials are shown.
  QuestBranch* Branch(int id, const std::vector<QuestRow>& rows, int adPerQuest = -1) {
    GameObject* go = GameObject::Create("branch " + std::to_string(id), nullptr, false);
    auto* b = go->AddComponent<QuestBranch>();
    b->ID = id;
    b->Header = "qh" + std::to_string(id);
    b->AdPerQuest = adPerQuest;
    for (const QuestRow& r : rows) {
      QuestData q;
      q.questType = r.type;
      q.actionName = r.action;
      q.NeedActions = r.need;
      if (!r.skipItem.empty()) q.SkipOnHaveItems = InventoryItemData(Item(r.skipItem), r.skipCount);
      b->questData.push_back(std::move(q));
    }
    go->SetActive(true);
    return b;
  }
  void Give(const std::string& item, int count) {
    inventory->AddItem(InventoryItemData(Item(item), count), false);
  }
  // Null while the manager holds no record of the branch, as after it finishes; Actions() and
  // Need() then give -1.
  QuestManager::QuestTempData* Record(QuestBranch* b) const { return manager->RecordOf(b); }
  int Actions(QuestBranch* b) const { return Record(b) ? Record(b)->Actions : -1; }
  // Reads the record's own copy of the quest, which held items lower, not the branch's list. A
  // real need can be -1 as well.
  int Need(QuestBranch* b) const { return Record(b) ? Record(b)->Data.NeedActions : -1; }
  bool PanelShown() const { return panel->activeSelf(); }

  AdsManager* ads = nullptr;
  QuestManager* manager = nullptr;
  GameObject* panel = nullptr;
  GameObject* button = nullptr;
  GameObject* dialog = nullptr;
};

}  // namespace sv
