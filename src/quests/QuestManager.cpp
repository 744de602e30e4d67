#include "quests/QuestManager.h"

#include <utility>

#include "content/QuestAction.h"
#include "core/QuestActions.h"
#include "input/InputSystem.h"
#include "platform/effects/FeedbackPlayer.h"
#include "platform/loc/Localization.h"
#include "platform/log/Log.h"
#include "platform/scene/ClassInstance.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "quests/QuestBranch.h"
#include "quests/QuestTyping.h"
#include "services/AudioManager.h"

namespace sv {

void QuestManager::Awake() {
  ClaimNewestInstance(instance, this);
  QuestActions::SetHandler([](int count, const std::string& name) { AddActions(count, name); });
  languageToken_ =
      Localization::LanguageChanged.Subscribe([this](const std::string&) { UpdateUI(); });
}

void QuestManager::OnDestroy() {
  Localization::LanguageChanged.Unsubscribe(languageToken_);
  if (instance == this) {
    QuestActions::SetHandler(nullptr);
    // A dialog that goes with its scene must not leave the clock stopped behind it.
    if (dialogShown_) Time::HoldStop(Time::kStopDialog, false);
  }
  ReleaseInstance(instance, this);
}

// Records -----------------------------------------------------------------------------------

QuestManager::QuestTempData* QuestManager::RecordOf(const QuestBranch* branch) const {
  for (const auto& r : currentQuests)
    if (r->Branch == branch) return r.get();
  return nullptr;
}

int QuestManager::IndexOf(const QuestTempData* record) const {
  for (size_t i = 0; i < currentQuests.size(); ++i)
    if (currentQuests[i].get() == record) return static_cast<int>(i);
  return -1;
}

QuestManager::QuestTempData* QuestManager::Displayed() const {
  if (selectedBranch < 0 || selectedBranch >= static_cast<int>(currentQuests.size()))
    return nullptr;
  return currentQuests[selectedBranch].get();
}

int QuestManager::FirstOpenRecord(bool dialogsOnly) const {
  for (size_t i = 0; i < currentQuests.size(); ++i) {
    const QuestTempData& r = *currentQuests[i];
    if (r.Branch->IsFinished()) continue;
    if (!dialogsOnly || r.Data.IsDialog()) return static_cast<int>(i);
  }
  return -1;
}

std::string QuestManager::QuestText(const QuestTempData& record) {
  return Localization::Format(Localization::Get(record.Branch->GetLocalizationID()), record.Actions,
                              record.Data.NeedActions);
}

std::string QuestManager::QuestTitle(const QuestTempData& record) {
  return Localization::Get(record.Branch->Header);
}

// Engine ------------------------------------------------------------------------------------

void QuestManager::TakeQuest(const QuestData& data, QuestBranch* branch) {
  if (!branch) return;
  if (!instance) {
    Log::Warning("No quest manager: quest " + branch->GetLocalizationID() + " is not shown");
    return;
  }
  instance->TakeQuestFor(data, branch);
}

void QuestManager::TakeQuestFor(const QuestData& data, QuestBranch* branch) {
  QuestTempData* record = RecordOf(branch);
  if (record) {
    record->Data = data;  // Actions stays: completing the last quest set it to 0
    if (data.IsDialog()) selectedBranch = IndexOf(record);
  } else {
    currentQuests.push_back(std::make_unique<QuestTempData>());
    record = currentQuests.back().get();
    record->Branch = branch;
    record->Data = data;
    record->Actions = 0;
  }
  record->normalizedAction = NormalizeActionName(data.actionName);
  record->serial = ++nextSerial_;
  const uint64_t serial = record->serial;
  record->Data.UpdateNeedActions();

  UpdateUI();
  // Held items may have completed the quest inside UpdateUI; the quests after it have
  // shown themselves, and this one's panel, hint and sound would only be stale.
  if (record->serial != serial || branch->IsFinished()) return;
  UpdateFullscreen();
  if (!record->Data.IsDialog()) ShowQuestUI(true);
  RunTaskEvents(*record);
  if (record->serial != serial) return;
  AudioManager::PlaySound(Sounds::newQuest);
}

void QuestManager::RunTaskEvents(QuestTempData& record) {
  if (deferEvents_) {
    deferred_.emplace_back(&record, record.serial);
    return;
  }
  Event<> loaded = record.Data.OnTaskLoaded;  // a handler may replace the record's quest
  loaded.Invoke();
}

void QuestManager::SetDeferTaskEvents(bool defer) {
  deferEvents_ = defer;
  if (defer) return;
  auto pending = std::move(deferred_);
  deferred_.clear();
  for (auto& [record, serial] : pending)
    if (record->serial == serial && !record->Branch->IsFinished()) RunTaskEvents(*record);
}

void QuestManager::AddActions(int a, const std::string& id) {
  if (!instance || a <= 0) return;
  instance->AddActionsNormalized(a, NormalizeActionName(id));
}

void QuestManager::AddActionsNormalized(int a, const std::string& id) {
  int advanced = -1;
  for (size_t i = 0; i < currentQuests.size(); ++i) {
    QuestTempData& r = *currentQuests[i];
    if (r.Branch->IsFinished() || r.normalizedAction != id) continue;
    if (r.Actions >= r.Data.NeedActions) continue;
    r.Actions += a;
    if (r.Actions >= r.Data.NeedActions) {
      // Completing takes the next quest and may change the records: stop here.
      CompleteQuest(r.Branch);
      return;
    }
    if (advanced < 0) advanced = static_cast<int>(i);
  }
  UpdateUI();
  if (advanced < 0) return;
  // The panel shows the task that just moved, unless a story dialog holds the screen.
  const QuestTempData* shown = Displayed();
  if (!shown || !shown->Data.IsDialog() || shown->Branch->IsFinished()) {
    selectedBranch = advanced;
    textsDirty_ = true;
  }
  ShowQuestUI(true);
}

void QuestManager::CompleteQuest(QuestBranch* branch) {
  QuestTempData* record = RecordOf(branch);
  if (!record || branch->IsFinished()) return;
  Event<> completed = record->Data.OnCompleted;
  completed.Invoke();
  record->Actions = 0;
  branch->NextQuest();
}

void QuestManager::BranchFinished(QuestBranch&) {
  UpdateUI();
  // The branch's last dialog must not keep the clock stopped: the display has moved on.
  UpdateFullscreen();
}

// Held items complete a quest of any branch, shown or not. Returns true when one completed
// (the completion has refreshed everything itself).
bool QuestManager::CompleteHeldQuests() {
  for (size_t i = 0; i < currentQuests.size(); ++i) {
    QuestTempData& r = *currentQuests[i];
    if (r.Branch->IsFinished() || !r.Data.HeldItemsComplete()) continue;
    CompleteQuest(r.Branch);
    return true;
  }
  return false;
}

// Presentation ------------------------------------------------------------------------------

void QuestManager::UpdateUI() {
  textsDirty_ = true;
  if (CompleteHeldQuests()) return;
  const QuestTempData* shown = Displayed();
  if (!shown || shown->Branch->IsFinished()) {
    const int open = FirstOpenRecord(false);
    if (open < 0) {
      if (questButton) questButton->SetActive(false);
      if (panelOpen_) ShowQuestUI(false);
      return;
    }
    selectedBranch = open;
  }
  if (questButton) questButton->SetActive(true);
}

void QuestManager::RefreshTexts() {
  textsDirty_ = false;
  const QuestTempData* shown = Displayed();
  if (!shown || shown->Branch->IsFinished()) return;
  if (taskDesc) taskDesc->text = QuestText(*shown);
  if (taskHeader) taskHeader->text = QuestTitle(*shown);
}

void QuestManager::UpdateFullscreen() {
  QuestTempData* shown = Displayed();
  if (!shown || shown->Branch->IsFinished() || !shown->Data.IsDialog()) {
    // A story dialog of another branch waiting behind a task comes first: nothing else
    // could ever show and complete it.
    if (const int dialog = FirstOpenRecord(true); dialog >= 0) {
      selectedBranch = dialog;
      shown = currentQuests[dialog].get();
      textsDirty_ = true;
    }
  }
  if (!shown || shown->Branch->IsFinished() || !shown->Data.IsDialog()) {
    // The dialog lets go of its own stop only (not a pause, a load or an ad's).
    if (dialogShown_) HideFullscreenQuest();
    return;
  }
  if (dialogShown_ && typedRecord_ == shown && typedSerial_ == shown->serial) return;
  dialogShown_ = true;
  typedRecord_ = shown;
  typedSerial_ = shown->serial;
  if (fullScreen) fullScreen->SetActive(true);
  Time::HoldStop(Time::kStopDialog, true);
  if (typing_) StopCoroutine(typing_);
  typing_ = StartCoroutine(TypeText(QuestText(*shown)));
  ShowQuestUI(false);
}

Routine QuestManager::TypeText(std::string text) {
  QuestTyping typing(std::move(text));
  const double start = Time::unscaledTimeAsDouble();
  while (true) {
    const std::string& shown = typing.Advance(Time::unscaledTimeAsDouble() - start);
    if (fullSreenDesc) fullSreenDesc->text = shown;
    if (typing.Done()) break;
    co_await NextFrame{};
  }
  typing_ = {};
}

void QuestManager::HideFullscreenQuest() {
  // Only the dialog's own stop goes: a pause (Esc works under a dialog too), a load or an
  // ad keeps the clock it stopped.
  Time::HoldStop(Time::kStopDialog, false);
  if (fullScreen) fullScreen->SetActive(false);
  if (typing_) StopCoroutine(typing_);
  typing_ = {};
  dialogShown_ = false;
  typedRecord_ = nullptr;
}

void QuestManager::TapInvoke() {
  QuestTempData* shown = Displayed();
  if (shown && shown->Data.IsDialog() && !shown->Branch->IsFinished()) CompleteQuest(shown->Branch);
}

void QuestManager::ShowQuestUI(bool state) {
  if (!state) {
    panelOpen_ = false;
    if (taskObjectCloseAnim && taskObject && taskObject->activeSelf())
      taskObjectCloseAnim->Restart();
    else if (taskObject)
      taskObject->SetActive(false);
    return;
  }
  InputSystem* view = InputSystem::instance;
  if (view && !view->ModeEnabled()) {
    // In a menu, in flight or in a cutscene: the panel waits for the planet view.
    if (showPending_) return;
    showPending_ = true;
    Ref<QuestManager> self(this);
    view->OnSelectedOnce.push_back([self] {
      if (QuestManager* m = self.get()) {
        m->showPending_ = false;
        if (m->Displayed() && !m->dialogShown_) m->ShowQuestUI(true);
      }
    });
    return;
  }
  // The texts follow in LateUpdate, before the frame is drawn: a burst of reports in one
  // frame formats them once.
  textsDirty_ = true;
  if (!Displayed()) return;
  hideAt_ = Time::time() + kPanelSeconds;
  const bool reopening = !panelOpen_;
  panelOpen_ = true;
  if (taskObjectCloseAnim) taskObjectCloseAnim->Stop();
  if (taskObject) taskObject->SetActive(true);
  if (reopening && taskObjectOpenAnim) taskObjectOpenAnim->Restart();
}

void QuestManager::OnQuestButton() {
  if (panelOpen_) {
    // Several branches open: each press shows the next one.
    const int n = static_cast<int>(currentQuests.size());
    for (int step = 1; step < n; ++step) {
      const int i = (selectedBranch + step) % n;
      if (!currentQuests[i]->Branch->IsFinished() && !currentQuests[i]->Data.IsDialog()) {
        selectedBranch = i;
        break;
      }
    }
  }
  ShowQuestUI(true);
}

void QuestManager::Update() {
  if (panelOpen_ && Time::time() >= hideAt_) ShowQuestUI(false);
}

void QuestManager::LateUpdate() {
  // Items reach the inventory after their "mine" report, so a quest their count completes
  // is found here, before the frame is drawn.
  CompleteHeldQuests();
  if (textsDirty_) RefreshTexts();
}

}  // namespace sv
