#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"
#include "quests/QuestData.h"

namespace sv {

class FeedbackPlayer;
class QuestBranch;
class Text;

// Counts the actions the rest of the game reports against the current quest of every
// branch, completes quests and shows them: a task in the quest panel for a while after it
// is taken or advanced, a story dialog over the whole screen with the clock stopped.
class QuestManager : public Component {
 public:
  static inline QuestManager* instance = nullptr;
  static constexpr float kPanelSeconds = 10.0f;  // game time the panel stays open

  // The working record of one branch's current quest.
  struct QuestTempData {
    QuestBranch* Branch = nullptr;
    QuestData Data;  // a copy: its need may be lowered by held items
    int Actions = 0;
    std::string normalizedAction;
    uint64_t serial = 0;  // changes whenever the record gets a new quest
  };

  // At most one per branch, in the order the branches first took a quest. Records are never
  // removed while the scene lives, so pointers to them stay valid.
  std::vector<std::unique_ptr<QuestTempData>> currentQuests;
  int selectedBranch = 0;  // index into currentQuests of the record on display

  // Scene-wired display.
  Ref<GameObject> taskObject;
  Ref<FeedbackPlayer> taskObjectCloseAnim;
  Ref<FeedbackPlayer> taskObjectOpenAnim;
  Ref<Text> taskHeader;
  Ref<Text> taskDesc;
  Ref<GameObject> questButton;
  Ref<GameObject> fullScreen;
  Ref<Text> fullSreenDesc;

  static void TakeQuest(const QuestData& data, QuestBranch* branch);
  static void AddActions(int a, const std::string& id);
  void CompleteQuest(QuestBranch* branch);

  void UpdateUI();
  void UpdateFullscreen();
  void ShowQuestUI(bool state);
  void TapInvoke();
  void HideFullscreenQuest();
  // The quest button: opens the panel, or shows the next open branch when it is open.
  void OnQuestButton();
  // A branch has passed its last quest.
  void BranchFinished(QuestBranch& branch);

  // While a save is being laid over the world the player is not placed yet: the events of
  // the quests taken then wait until SetDeferTaskEvents(false).
  void SetDeferTaskEvents(bool defer);

  QuestTempData* Displayed() const;
  QuestTempData* RecordOf(const QuestBranch* branch) const;
  // The localized, formatted text of a record's quest and its branch's title.
  static std::string QuestText(const QuestTempData& record);
  static std::string QuestTitle(const QuestTempData& record);
  bool PanelOpen() const { return panelOpen_; }
  bool DialogShown() const { return dialogShown_; }

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void TakeQuestFor(const QuestData& data, QuestBranch* branch);
  void AddActionsNormalized(int a, const std::string& id);
  int IndexOf(const QuestTempData* record) const;
  int FirstOpenRecord(bool dialogsOnly) const;
  bool CompleteHeldQuests();
  void RefreshTexts();
  void RunTaskEvents(QuestTempData& record);
  Routine TypeText(std::string text);

  bool panelOpen_ = false;
  bool showPending_ = false;
  float hideAt_ = 0.0f;
  bool dialogShown_ = false;
  const QuestTempData* typedRecord_ = nullptr;
  uint64_t typedSerial_ = 0;
  RoutineHandle typing_;
  bool textsDirty_ = true;
  uint64_t nextSerial_ = 0;
  bool deferEvents_ = false;
  std::vector<std::pair<QuestTempData*, uint64_t>> deferred_;
  int languageToken_ = 0;
};

}  // namespace sv
