/*
 * Prints the live world as JSON around saves and loads, and can end the process at a planned
 * moment. Install reads the plan and hooks the save events, the atomic-write probe and the frame
 * loop's input phase. Frame compares the world with what the previous frame left in the shared
 * Watch; changes go through Count to Trigger, whose countdown Frame runs down to Kill. A save plan
 * is met in the write probe instead, with Trigger as its fallback. Frame counts nothing until the
 * loaded event has set the baselines, so Install has to run before the load.
 */
#include "JourneyReport.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "buildings/BuildingBase.h"
#include "buildings/BuildSystem.h"
#include "buildings/DrillBuilding.h"
#include "buildings/ElectricityBase.h"
#include "buildings/ElectricityCraftBuilding.h"
#include "flight/ShipBuilding.h"
#include "flight/ShipFlightPath.h"
#include "inventory/InventoryManager.h"
#include "persistence/SaveSystem.h"
#include "platform/scene/Find.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/time/FrameLoop.h"
#include "player/HealthManager.h"
#include "player/Player.h"
#include "quests/QuestBranch.h"

namespace sv {
namespace {

// A save's moment is not reached in this many completed quests: the kill falls back to one.
constexpr int kFallbackQuests = 8;

// Two decimals keep small float noise out of the comparison: 12.3456 becomes 12.35.
double Hundredth(double v) { return std::round(v * 100.0) / 100.0; }

// Merges stacks by item name: 20 and 5 of one item give 25, so the split over slots does not show
// as a difference.
Json Counts(const std::vector<InventoryItemData>& stacks) {
  std::map<std::string, long> sum;
  for (const InventoryItemData& s : stacks)
    if (s.Data && s.Count != 0) sum[s.Data->Name] += s.Count;
  Json j = Json::object();
  for (const auto& [name, count] : sum) j[name] = count;
  return j;
}

// Both the placement count in Frame and the building list in State rest on this filter, so they
// agree on what counts as standing.
std::vector<BuildingBase*> Placed() {
  std::vector<BuildingBase*> placed;
  for (BuildingBase* b : FindObjectsOfType<BuildingBase>())
    if (b->IsInitialized() && !b->IsRemoved()) placed.push_back(b);
  return placed;
}

// The type-specific keys are added by dynamic_cast, so a key is present only when the building is
// of that type, and craft keys only while a craft runs.
Json BuildingState(BuildingBase& b) {
  const Vector3 p = b.transform().position();
  Json j = Json::object();
  j["kind"] = b.Name;
  j["pos"] = Json::array({Hundredth(p.x), Hundredth(p.y), Hundredth(p.z)});
  j["extras"] = b.GetExtraData();
  if (auto* e = dynamic_cast<ElectricityBase*>(&b)) j["energy"] = e->energyUnits;
  if (auto* s = dynamic_cast<ElectricityCraftBuilding*>(&b); s && s->isCrafting) {
    j["craft"] = s->craftingID;
    // Clamped so that progress beyond endTime prints 0, not a negative time; endTime 10 with
    // progress 7.5 prints 2.5.
    j["craftLeft"] = Hundredth(std::max(0.0f, s->endTime - s->craftProgress));
  }
  if (auto* d = dynamic_cast<DrillBuilding*>(&b)) j["store"] = Counts(d->minedItems);
  if (auto* ship = dynamic_cast<ShipBuilding*>(&b)) j["fuel"] = ship->GetCurrentFuel();
  return j;
}

// Kills ---------------------------------------------------------------------------------------

enum class Moment { None, Quest, Craft, Flight, Placed, Save };

// Filled once by ParsePlan. Afterwards only nth changes, when a save plan is moved on to a later
// save. Moment None means no kill.
struct Plan {
  Moment moment = Moment::None;
  std::string text;
  int nth = 1;
  int frames = 0;
  int afterQuests = 0;  // moments count once this process has completed this many quests
  Files::AtomicWriteStep step = Files::AtomicWriteStep::Flushed;
  bool backupFile = false;
};

// State shared by the callbacks for the life of the process. The -1 values mean not armed, no
// quest index seen yet, and no settled print due.
struct Watch {
  Plan plan;
  int count = 0;          // moments of the plan's kind seen so far
  int countdown = -1;     // frames left before the kill, once triggered
  std::string why;        // the moment that armed it
  int questsDone = 0;     // quests this process completed
  int lastQuest = -1;
  int saves = 0;          // saves started by this process
  size_t placed = 0;
  bool loaded = false;
  int settle = -1;  // frames until the state is printed again after a load
  bool flying = false;
  std::set<const ElectricityCraftBuilding*> crafting;
};

Watch& W() {
  static Watch w;
  return w;
}

// The flush has to come before the signal: SIGKILL cannot be caught and leaves stdio buffers
// unwritten, so a buffered line would be lost.
[[noreturn]] void Kill(const std::string& what) {
  std::printf("journey kill %s\n", what.c_str());
  std::fflush(stdout);
  ::kill(::getpid(), SIGKILL);
  std::abort();  // not reached
}

// "flight:2:30@5" gives Flight, nth 2, frames 30 and afterQuests 5, while text keeps the whole
// string for the printed lines. An unset or empty variable means no kill; an unknown kind or fewer
// than three fields exits with status 2. Numbers go through atoi, so a non-numeric N reads as 0
// and is raised to 1.
Plan ParsePlan(const char* text) {
  Plan plan;
  if (!text || !*text) return plan;
  plan.text = text;
  std::string body = text;
  if (size_t at = body.find('@'); at != std::string::npos) {
    plan.afterQuests = std::max(0, std::atoi(body.c_str() + at + 1));
    body.resize(at);
  }
  std::vector<std::string> parts;
  std::stringstream in(body);
  for (std::string part; std::getline(in, part, ':');) parts.push_back(part);
  static const std::map<std::string, Moment> kinds = {{"quest", Moment::Quest},
                                                      {"craft", Moment::Craft},
                                                      {"flight", Moment::Flight},
                                                      {"placed", Moment::Placed},
                                                      {"save", Moment::Save}};
  auto kind = parts.empty() ? kinds.end() : kinds.find(parts[0]);
  if (kind == kinds.end() || parts.size() < 3) {
    std::fprintf(stderr, "journey: SV_JOURNEY_KILL \"%s\" is not KIND:N:FRAMES\n", text);
    std::exit(2);
  }
  plan.moment = kind->second;
  plan.nth = std::max(1, std::atoi(parts[1].c_str()));
  // Here the third field names a write step, not a number of frames. An optional fourth field
  // "backup" picks the backup file; anything else means the main one.
  if (plan.moment == Moment::Save) {
    static const std::map<std::string, Files::AtomicWriteStep> steps = {
        {"temp", Files::AtomicWriteStep::TempWritten},
        {"flushed", Files::AtomicWriteStep::Flushed},
        {"renamed", Files::AtomicWriteStep::Renamed}};
    auto step = steps.find(parts[2]);
    if (step == steps.end()) {
      std::fprintf(stderr, "journey: SV_JOURNEY_KILL \"%s\": no such write step\n", text);
      std::exit(2);
    }
    plan.step = step->second;
    plan.backupFile = parts.size() > 3 && parts[3] == "backup";
    plan.frames = 30;  // for the fallback
  } else {
    plan.frames = std::max(0, std::atoi(parts[2].c_str()));
  }
  return plan;
}

// The first trigger wins, so later moments cannot restart the countdown. The text is copied into
// the Watch because the fallback passes the buffer of a temporary string.
void Trigger(const char* why) {
  Watch& w = W();
  if (w.countdown >= 0) return;
  w.countdown = w.plan.frames;
  w.why = why;
  std::printf("journey kill-armed %s after %d frames\n", why, w.plan.frames);
  std::fflush(stdout);
}

// Moments before the quest threshold are dropped, not saved up. One call can add several, hence
// >=: with nth 3 and count 2, two quests at once give 4 and still trigger.
void Count(Moment moment, int times = 1) {
  Watch& w = W();
  if (w.plan.moment != moment || times <= 0 || w.questsDone < w.plan.afterQuests) return;
  w.count += times;
  if (w.count >= w.plan.nth) Trigger(w.plan.text.c_str());
}

void Print(const char* what, bool withState);

// The countdown is checked before this frame's changes are looked for, so a plan with 0 frames
// kills on the next frame, not within the one that armed it.
void Frame() {
  Watch& w = W();
  // Once the loaded world has run a few frames (every Start, the first Update): a building
  // that removes itself, or one that comes twice, shows here.
  if (w.settle >= 0 && w.settle-- == 0) Print("settled", true);
  if (w.plan.moment == Moment::None || !w.loaded) return;
  if (w.countdown >= 0 && w.countdown-- == 0) Kill(w.why);

  if (QuestBranch* main = QuestBranch::Find(0)) {
    const int index = main->GetSelectedID();
    // The index can jump: from 4 to 6 counts two quests. questsDone is raised before Count runs,
    // so the quest that reaches the threshold is itself counted.
    if (w.lastQuest >= 0 && index > w.lastQuest) {
      w.questsDone += index - w.lastQuest;
      Count(Moment::Quest, index - w.lastQuest);
      // With afterQuests 2 the fallback comes at 10 completed quests.
      if (w.questsDone >= w.plan.afterQuests + kFallbackQuests && w.plan.moment != Moment::Quest)
        Trigger(("fallback-quest:" + std::to_string(index - 1)).c_str());
    }
    w.lastQuest = index;
  }
  // Only net growth counts, and the baseline follows drops too: 5, 4, then 5 buildings is one
  // placement. The comparison also guards the unsigned subtraction.
  const size_t placed = Placed().size();
  if (placed > w.placed) Count(Moment::Placed, static_cast<int>(placed - w.placed));
  w.placed = placed;

  // A station counts when it enters the set, so a craft lasting many frames counts once. The
  // pointers kept from the last frame are only compared, never followed.
  std::set<const ElectricityCraftBuilding*> crafting;
  for (ElectricityCraftBuilding* s : FindObjectsOfType<ElectricityCraftBuilding>())
    if (s->IsInitialized() && s->isCrafting) crafting.insert(s);
  for (const ElectricityCraftBuilding* s : crafting)
    if (!w.crafting.count(s)) Count(Moment::Craft);
  w.crafting = std::move(crafting);

  // Only the change from not flying to flying counts. Without a player, ship or path the flag
  // drops to false.
  ShipBuilding* ship = Player::Instance ? Player::Instance->GetCurrentShip() : nullptr;
  ShipFlightPath* path = ship ? ship->GetShipPath() : nullptr;
  const bool flying = path && path->IsFlying();
  if (flying && !w.flying) Count(Moment::Flight);
  w.flying = flying;
}

// Flushed at once, so that a state line is out before a kill that strikes later in the same save.
void Print(const char* what, bool withState) {
  if (withState)
    std::printf("journey state %s %s\n", what, JourneyReport::State().c_str());
  else
    std::printf("journey state %s\n", what);
  std::fflush(stdout);
}

}  // namespace

// A null manager leaves its list empty, or health at -1, so the same keys are printed either way.
std::string JourneyReport::State() {
  Json j = Json::object();
  std::vector<InventoryItemData> stacks;
  if (InventoryManager* inv = InventoryManager::Instance)
    for (const auto& s : inv->GetInventoryData())
      if (s) stacks.push_back(*s);
  j["inventory"] = Counts(stacks);

  std::vector<Json> buildings;
  for (BuildingBase* b : Placed()) buildings.push_back(BuildingState(*b));
  // Scene search order is not relied on: kind decides first, then the rounded position, so states
  // from before and after a restart can be compared directly.
  std::sort(buildings.begin(), buildings.end(), [](const Json& a, const Json& b) {
    return std::tie(a["kind"], a["pos"]) < std::tie(b["kind"], b["pos"]);
  });
  j["buildings"] = Json(buildings);

  std::vector<std::string> blueprints;
  if (BuildSystem* build = BuildSystem::Instance)
    for (const Prefab& p : build->GetAccessedBuildings())
      if (BuildingBase* b = BuildSystem::BuildingOf(p)) blueprints.push_back(b->Name);
  std::sort(blueprints.begin(), blueprints.end());
  j["blueprints"] = blueprints;

  Json quests = Json::object();
  for (const auto& [id, branch] : QuestBranch::Branches())
    quests[std::to_string(id)] = branch->GetSelectedID();
  j["quests"] = quests;
  j["health"] = HealthManager::Instance ? Hundredth(HealthManager::Instance->health()) : -1.0;
  return json::Dump(j);
}

void JourneyReport::Install() {
  Watch& w = W();
  w.plan = ParsePlan(std::getenv("SV_JOURNEY_KILL"));
  // The write probe compares this count with nth, so it has to go up before the save's file write
  // begins.
  SaveSystem::saving.Subscribe([] {
    ++W().saves;
    Print("saving", true);
  });
  // If save 3 was the planned one and it ended without a kill, nth becomes 4.
  SaveSystem::saved.Subscribe([] {
    Print("saved", false);
    Watch& w = W();
    // The planned save wrote no backup (nothing changed since the last one): the next save.
    if (w.plan.moment == Moment::Save && (w.saves >= w.plan.nth || w.questsDone < w.plan.afterQuests))
      w.plan.nth = w.saves + 1;
  });
  // The loaded buildings and quest index become the baselines, so the next Frame does not take
  // them for new placements or completed quests.
  SaveSystem::loaded.Subscribe([] {
    Watch& w = W();
    w.loaded = true;
    // Frame tests the value before lowering it, so 3 puts the settled print on the fourth Frame
    // after the load.
    w.settle = 3;
    w.placed = Placed().size();
    if (QuestBranch* main = QuestBranch::Find(0)) w.lastQuest = main->GetSelectedID();
    Print("loaded", true);
  });
  if (w.plan.moment == Moment::Save) {
    // Kills from inside the write with no countdown, so the files stay just as that step left
    // them.
    Files::SetAtomicWriteProbe([](Files::AtomicWriteStep step, const std::filesystem::path& path) {
      Watch& w = W();
      const std::string name = path.filename().string();
      const bool wanted = w.plan.backupFile ? name == "worlddata.txt.1" : name == "worlddata.txt";
      if (w.saves == w.plan.nth && step == w.plan.step && wanted && w.questsDone >= w.plan.afterQuests)
        Kill(w.plan.text);
    });
  }
  FrameLoop::inputPhase.Subscribe([] { Frame(); });
}

}  // namespace sv
