/*
 * Plays the game unattended, from a handler that runs in the input phase of each frame. The
 * handler keeps the clocks and totals, prints a line for each quest passed, and ends the run when
 * the quests are finished, the chosen quest is done or progress stalls. Up to four times a second
 * it also makes one decision: tap a waiting button, or else act on the current quest through the
 * crafting, flight, placement and walking helpers. The state between frames lives in AutopilotRun,
 * where the exit code is read afterwards.
 */
#include "Autopilot.h"

#include <cstdio>
#include <string>

#include "AutopilotRun.h"
#include "CraftPlanner.h"
#include "Flight.h"
#include "JourneyReport.h"
#include "Placement.h"
#include "Fingers.h"
#include "buildings/BuildingBase.h"
#include "guidance/hints/HintManager.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "platform/app/App.h"
#include "platform/scene/Find.h"
#include "platform/time/FrameLoop.h"
#include "platform/time/Time.h"
#include "platform/ui/OffscreenMarker.h"
#include "player/Player.h"
#include "quests/QuestBranch.h"

namespace sv {
namespace {

// Seconds of frame time between two decisions: the interface gets a few frames to answer a
// tap (a panel opening, a carousel turning) before the next one is chosen.
constexpr float kThinkSeconds = 0.25f;

// Walks to the navigation marker the HUD points at.
void Locate() {
  if (Fingers::BackToPlanetView()) return;
  HintManager* hints = HintManager::instance;
  if (!hints) return;
  // Empty references are skipped and the first live marker wins; any others wait.
  for (const Ref<OffscreenMarker>& m : hints->navigationTargets)
    if (OffscreenMarker* marker = m.get()) {
      Fingers::WalkToward(marker->transform().position());
      return;
    }
}

// Splits the action at its first space, so "mine iron ore" gives the verb "mine" and the target
// "iron ore". Without a space the whole text is the verb and the target is empty. An unknown verb
// does nothing, which leaves the stuck limit to end the run if the quest never advances.
void PlayQuest(const QuestBranch& branch, int index) {
  const std::string& action = branch.questData[index].actionName;
  const auto space = action.find(' ');
  const std::string verb = action.substr(0, space);
  const std::string target = space == std::string::npos ? "" : action.substr(space + 1);
  Trace("autopilot quest \"%s\"\n", action.c_str());
  if (verb == "mine" || verb == "craft") {
    // A quest to mine a crafted item (a medkit from a crate) is one crafted here.
    CraftPlanner::Take(CraftPlanner::CraftOnce(target, 0));
  } else if (verb == "enter" || verb == "onorbit" || verb == "on") {
    // Only "on" names a destination; the other two verbs pass an empty one.
    Flight::Fly(verb == "on" ? target : "", true);
  } else if (verb == "build") {
    Placement::Build(target);
  } else if (verb == "locate") {
    Locate();
  }
}

// Adds up rises in the count of items that cannot be crafted. An item seen for the first time only
// sets its baseline, and falls are ignored: counts of 5, 3, 7 add 4. Frame calls it on every frame
// of play, not just at decisions, so that gains and spending between two decisions do not cancel
// out.
void CountMined() {
  AutopilotRun& r = AutopilotRun::Get();
  InventoryManager* inv = InventoryManager::Instance;
  if (!inv) return;
  for (const auto& stack : inv->GetInventoryData()) {
    if (!stack || !stack->Data) continue;
    const std::string& name = stack->Data->Name;
    auto it = r.lastCounts.find(name);
    if (it != r.lastCounts.end() && stack->Count > it->second &&
        !CraftPlanner::IsCraftable(name))
      r.mined += stack->Count - it->second;
    r.lastCounts[name] = stack->Count;
  }
}

int PlacedBuildings() {
  int n = 0;
  for (BuildingBase* b : FindObjectsOfType<BuildingBase>())
    if (b->IsInitialized() && !b->IsRemoved()) ++n;
  return n;
}

// The first call decides the exit code and the totals line; later calls do nothing. The finished
// flag also stops Frame from acting in any frame that still runs after the quit request.
void Finish(int code, const std::string& why) {
  AutopilotRun& r = AutopilotRun::Get();
  if (r.finished) return;
  r.finished = true;
  r.exitCode = code;
  std::printf(
      "journey totals game_minutes=%.2f wall_seconds=%.1f deaths=%d mined=%ld buildings=%d %s\n",
      r.gameSeconds / 60.0, r.WallSeconds(), r.deaths, r.mined, PlacedBuildings(), why.c_str());
  std::fflush(stdout);
  App::Quit();
}

void Frame() {
  AutopilotRun& r = AutopilotRun::Get();
  if (r.finished) return;
  // Unscaled time drives the decisions and the stuck limit, so both go on while the game's time is
  // slowed or stopped; only gameSeconds follows the scaled clock.
  const float dt = Time::unscaledDeltaTime();
  r.gameSeconds += Time::deltaTime();
  r.sinceProgress += dt;
  r.walkWait -= dt;

  QuestBranch* main = QuestBranch::Find(0);
  if (!main) return;  // still loading
  const int index = main->GetSelectedID();
  // A negative value means no quest has been seen yet. Starting from the current index keeps a run
  // that begins at quest 7 from reporting quests 0 to 6 as its own.
  if (r.lastQuest < 0) {
    r.lastQuest = index;
    std::printf("journey start quest=%d\n", index);
    std::fflush(stdout);
  }
  // The index may jump by more than one between frames: from 3 to 5 prints a line for 3 and one
  // for 4.
  for (; r.lastQuest < index; ++r.lastQuest) {
    std::printf("journey quest=%d game_minutes=%.2f wall_seconds=%.1f\n", r.lastQuest,
                r.gameSeconds / 60.0, r.WallSeconds());
    // Piped output is buffered in blocks, so without the flush a watching process would see
    // progress late.
    std::fflush(stdout);
    r.sinceProgress = 0;
    r.placeAttempt = 0;
    if (r.options.stopAfterQuest >= 0 && r.lastQuest >= r.options.stopAfterQuest) {
      Finish(0, "stopped=" + std::to_string(r.lastQuest));
      return;
    }
  }
  if (main->IsFinished()) {
    Finish(0, "finished");
    return;
  }
  if (r.sinceProgress > r.options.stuckGameMinutes * 60.0) {
    Finish(4, "stuck=" + std::to_string(index));
    return;
  }
  CountMined();
  const bool dead = Player::Instance && Player::Instance->IsDeath();
  // Counts the change from alive to dead, so a death that lasts many frames counts once.
  if (dead && !r.wasDead) ++r.deaths;
  r.wasDead = dead;

  r.think -= dt;
  if (r.think > 0) return;
  // Reset before the taps, so a tap uses up the whole decision and the interface gets its pause to
  // respond.
  r.think = kThinkSeconds;
  // Whatever asks for a tap first: the respawn screen, the cutscene's skip, a story dialog,
  // a message box.
  if (Fingers::TapButton("RespawnFreeButton") || Fingers::TapButton("SkipButton") ||
      Fingers::TapButton("FullScreen", "QuestDialog") || Fingers::TapButton("Close"))
    return;
  // While the player is dead only the taps above are tried; the quest waits for the respawn.
  if (dead) return;
  PlayQuest(*main, index);
}

}  // namespace

void Autopilot::Install(const AutopilotOptions& options) {
  // Stored before Frame is subscribed, since Frame reads the options for its stop and stuck
  // checks.
  AutopilotRun::Get().options = options;
  JourneyReport::Install();
  FrameLoop::inputPhase.Subscribe([] { Frame(); });
}

int Autopilot::ExitCode() {
  return AutopilotRun::Get().exitCode;
}

}  // namespace sv
