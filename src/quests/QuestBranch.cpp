#include "quests/QuestBranch.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "quests/QuestManager.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"

namespace sv {

QuestBranch* QuestBranch::Find(int id) {
  auto it = branches_.find(id);
  return it == branches_.end() ? nullptr : it->second;
}

std::string QuestBranch::GetLocalizationID() const {
  return fmt::format("q{}u{}", ID, selectedID);
}

void QuestBranch::Awake() {
  if (branches_.count(ID))
    Log::Error(fmt::format("Two quest branches with ID {}: {} is ignored", ID, gameObject().name));
  else
    branches_[ID] = this;
}

void QuestBranch::OnDestroy() {
  // The map holds the branches of one scene: when that scene goes, they all go.
  branches_.clear();
}

void QuestBranch::TakeQuest(int id) {
  const int count = GetQuestCount();
  const int valid = std::clamp(id, 0, count);
  // A save edited by hand or written by a newer content with more quests must not index
  // past the list.
  if (valid != id)
    Log::Warning(fmt::format("Quest index {} of branch {} is out of range 0..{}: using {}", id, ID,
                             count, valid));
  selectedID = valid;
  started_ = true;
  if (valid < count)
    QuestManager::TakeQuest(questData[valid], this);
  else if (QuestManager::instance)
    QuestManager::instance->UpdateUI();
  if (ID == 0) StartSideBranches(selectedID);
}

void QuestBranch::NextQuest() {
  if (IsFinished()) return;
  ++selectedID;
  if (AdPerQuest >= 1 && selectedID % AdPerQuest == 0) AdsManager::ShowInterstitial();
  if (IsFinished()) {
    if (QuestManager::instance) QuestManager::instance->BranchFinished(*this);
  } else {
    if (AnalyticsActivator::IsFirstLaunch)
      AnalyticsManager::SendEvent("Gameplay", "Quest", std::to_string(selectedID));
    QuestManager::TakeQuest(questData[selectedID], this);
  }
  if (ID == 0) StartSideBranches(selectedID);
}

void QuestBranch::StartSideBranches(int mainIndex) {
  // Copied: taking a quest may run scene events that touch the map.
  const std::map<int, QuestBranch*> all = branches_;
  for (auto& [id, branch] : all)
    if (id != 0 && branch->StartWithMainQuest && !branch->started_ &&
        mainIndex >= *branch->StartWithMainQuest)
      branch->TakeQuest(0);
}

}  // namespace sv
