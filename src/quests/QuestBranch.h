#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "quests/QuestData.h"

namespace sv {

// One ordered list of quests with its current index. The main branch has ID 0; its index is
// what the save keeps.
class QuestBranch : public Component {
 public:
  // Every branch of the loaded gameplay scene by ID.
  static const std::map<int, QuestBranch*>& Branches() { return branches_; }
  static QuestBranch* Find(int id);

  // Scene values.
  int ID = 0;
  std::string Header;  // localization key of the branch's title
  std::vector<QuestData> questData;
  int AdPerQuest = -1;  // 1 or more: an interstitial whenever the new index is a multiple
  // A side branch takes its first quest once the main branch's index reaches this (again on
  // every load past it, before the save puts it back where it was).
  std::optional<int> StartWithMainQuest;

  int selectedID = 0;  // equal to the quest count once every quest is done

  int GetSelectedID() const { return selectedID; }
  int GetQuestCount() const { return static_cast<int>(questData.size()); }
  bool IsFinished() const { return selectedID >= GetQuestCount(); }
  // A quest of this branch has been taken (a side branch waits for the main index first).
  bool IsStarted() const { return started_; }
  // "q" + ID + "u" + index.
  std::string GetLocalizationID() const;

  // Makes quest `id` current. An index outside the list is brought to the nearest valid one
  // (0, or the count: finished) with a log line.
  void TakeQuest(int id);
  void NextQuest();

  void Awake() override;
  void OnDestroy() override;

 private:
  // Side branches that wait for the main branch's index.
  static void StartSideBranches(int mainIndex);
  bool started_ = false;
  inline static std::map<int, QuestBranch*> branches_;
};

}  // namespace sv
