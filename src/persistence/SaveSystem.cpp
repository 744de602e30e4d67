#include "persistence/SaveSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <climits>

#include "core/Messages.h"
#include "persistence/WorldDataFile.h"
#include "persistence/WorldSelector.h"
#include "platform/loc/Localization.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/BrowserStorage.h"
#include "platform/storage/Files.h"

namespace sv {
namespace fs = std::filesystem;

namespace {

// What the last load read, so that parts of the file nobody could take (no such subsystem
// yet, or records naming nothing in the catalogue) go back into the next save unchanged.
struct Carried {
  SaveData loaded;
  Json raw = Json::object();
  Json buildings = Json::array();
  Json stacks = Json::array();
  Json blueprints = Json::array();
};

Carried& carried() {
  static Carried c;
  return c;
}

const Json* ArrayMember(const Json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  return (it != object.end() && it->is_array()) ? &*it : nullptr;
}

// The record as the file had it, byte for byte once dumped again.
template <class T>
Json RawRecord(const Json* array, size_t index, const T& parsed) {
  if (array && index < array->size()) return (*array)[index];
  return json::ToValue(parsed);
}

std::optional<fs::path> NewestReadableBackup(const fs::path& main, Json& out) {
  for (const fs::path& backup : WorldDataFile::Backups(main)) {
    std::string text;
    Json j;
    if (Files::ReadAllText(backup, text) && json::TryParse(text, j) && j.is_object()) {
      out = std::move(j);
      return backup;
    }
    Log::Warning("World file backup damaged: " + backup.string());
  }
  return std::nullopt;
}

struct MergedStack {
  StackSaveData stack;
  std::vector<size_t> records;  // indices in the file
};

// Stacks of one item are merged into the first, as adding them one by one would; empty and
// negative stacks add nothing.
std::vector<MergedStack> MergeStacks(const std::vector<StackSaveData>& stacks) {
  std::vector<MergedStack> merged;
  for (size_t i = 0; i < stacks.size(); ++i) {
    const StackSaveData& s = stacks[i];
    if (s.count <= 0) continue;
    auto it = std::find_if(merged.begin(), merged.end(),
                           [&](const MergedStack& m) { return m.stack.itemID == s.itemID; });
    if (it == merged.end()) {
      merged.push_back({s, {i}});
    } else {
      const int64_t sum = static_cast<int64_t>(it->stack.count) + s.count;
      it->stack.count = static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
      it->records.push_back(i);
    }
  }
  return merged;
}

void Toast(const char* key) { Messages::ShowToast(Localization::Get(key), 3.0f); }

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

SaveHooks& SaveSystem::hooks() {
  static SaveHooks hooks;
  return hooks;
}

void SaveSystem::AddBuilding(ISavableBuilding* building) {
  if (building) buildings.push_back(building);
}

void SaveSystem::RemoveBuilding(ISavableBuilding* building) {
  std::erase(buildings, building);
}

void SaveSystem::ResetCarried() { carried() = Carried{}; }

// Saving ------------------------------------------------------------------------------------

std::string SaveSystem::BuildSaveText() {
  const SaveHooks& h = hooks();
  const Carried& c = carried();
  SaveData data = SaveData::GetNewData();

  const float health = h.health.get ? h.health.get() : c.loaded.playerHealth;
  if (h.blueprints.names)
    for (const std::string& name : h.blueprints.names()) data.blueprintData.push_back({name});
  for (const ISavableBuilding* building : buildings) data.buildingsData.push_back(building->GetSaveData());
  if (h.inventory.stacks) data.inventoryData = h.inventory.stacks();
  data.currentQuest = h.quests.current ? h.quests.current() : c.loaded.currentQuest;
  if (!h.quests.sideBranches) {
    data.questBranches = c.loaded.questBranches;
  } else if (std::vector<QuestBranchData> side = h.quests.sideBranches(); !side.empty()) {
    data.questBranches = std::move(side);
  }
  data.playerPosition =
      h.player.position ? SaveData::SetStringVector(h.player.position()) : c.loaded.playerPosition;
  data.playerRotation = h.player.rotation ? SaveData::SetStringRotation(h.player.rotation())
                                          : c.loaded.playerRotation;
  data.playerSpawnpoint = h.player.spawnPoint ? SaveData::SetStringVector(h.player.spawnPoint())
                                              : c.loaded.playerSpawnpoint;
  data.playerHealth = health;

  Json j = json::ToValue(data);
  // A section with no saver is the file's own section again; one with a saver gets the
  // records its loader could not take appended after the live ones.
  auto section = [&](const char* name, bool hasSaver, const Json& kept) {
    Json& out = j[name];
    if (!hasSaver) {
      if (const Json* old = ArrayMember(c.raw, name)) out = *old;
      return;
    }
    for (const Json& record : kept) out.push_back(record);
  };
  section("buildingsData", true, c.buildings);
  section("inventoryData", static_cast<bool>(h.inventory.stacks), c.stacks);
  section("blueprintData", static_cast<bool>(h.blueprints.names), c.blueprints);
  return json::Dump(j);
}

bool SaveSystem::SaveGame() {
  if (!isLoaded_) return false;
  const SaveHooks& h = hooks();
  if (h.player.inShip && h.player.inShip()) return false;
  if (!WorldSelector::SelectedWorld) {
    Log::Error("No world selected to save");
    return false;
  }
  SaveSystem* self = Instance && Instance->saveObjectIndicator ? Instance : nullptr;
  if (self) {
    self->saveObjectIndicator->SetActive(true);
    self->StopCoroutine(self->indicatorRoutine_);
  }
  // The whole text exists before the file is touched.
  const Clock::time_point start = Clock::now();
  const std::string text = BuildSaveText();
  const Clock::time_point built = Clock::now();
  saving.Invoke();
  const Clock::time_point written = Clock::now();
  const bool ok = WorldSelector::SaveWorld(WorldSelector::SelectedWorld->FolderId, text);
  const Clock::time_point done = Clock::now();
  if (ok) {
    savedChange_ = BrowserStorage::LastChange();
    ++savesWritten_;
  }
  if (self) self->indicatorRoutine_ = self->StartCoroutine(self->HideIndicator(savedChange_));
  if (!ok) return false;
  // The durations a base's benchmark reads (scripts/journey-base): the whole save, and its
  // text and its file (backup, temporary file, flush, rename) apart.
  Log::Info(fmt::format("Save took {:.2f} ms: text {:.2f} ms, file {:.2f} ms, {} bytes",
                        Ms(start, built) + Ms(written, done), Ms(start, built), Ms(written, done),
                        text.size()));
  saved.Invoke();
  return true;
}

bool SaveSystem::SaveStored() {
  return BrowserStorage::Stored(savedChange_);
}

bool SaveSystem::SaveStoreFailed() {
  return BrowserStorage::Failed(savedChange_);
}

// Loading -----------------------------------------------------------------------------------

bool SaveSystem::LoadGame() {
  Log::Info("Start loading game...");
  const Clock::time_point start = Clock::now();
  loadFailed_ = false;
  ResetCarried();
  if (!WorldSelector::SelectedWorld) {
    Log::Error("No world selected to load");
    loadFailed_ = true;
    return false;
  }
  const std::string folderId = WorldSelector::SelectedWorld->FolderId;
  const auto folder = WorldSelector::WorldFolderPath(folderId);
  if (!folder) {
    loadFailed_ = true;
    return false;
  }
  const fs::path main = *folder / WorldSelector::kWorldDataFile;
  // A world not yet saved has no file, and that is no error: it is only read when it exists.
  const bool exists = Files::FileExists(main);
  const std::string text = exists ? WorldSelector::LoadWorld(folderId) : std::string();
  if (!exists) Log::Info("No save yet, a new world: " + main.string());
  const Clock::time_point read = Clock::now();

  Json raw = Json::object();
  std::optional<fs::path> backup;
  if (!Files::FileExists(main)) {
    // No save: a new world, unless backups show there was one (the file went missing).
    backup = NewestReadableBackup(main, raw);
  } else if (!json::TryParse(text, raw) || !raw.is_object()) {
    Log::Error("World file damaged: " + main.string());
    raw = Json::object();
    backup = NewestReadableBackup(main, raw);
    if (!backup) {
      Log::Error("No readable backup of the world file: " + main.string());
      // The world will not open: said long enough to be read on the way back to the menu.
      Messages::ShowToast(Localization::Get("savdmg"), 6.0f);
      loadFailed_ = true;
      return false;
    }
  }
  if (backup) Log::Warning("World loaded from backup: " + backup->string());

  SaveData data = SaveData::GetNewData();
  json::Read(raw, data);
  const Clock::time_point parsed = Clock::now();
  Apply(data, raw);
  const Clock::time_point applied = Clock::now();
  Log::Info(fmt::format("Load took {:.2f} ms: read {:.2f} ms, parse {:.2f} ms, rebuild {:.2f} ms, "
                        "{} bytes, {} buildings",
                        Ms(start, applied), Ms(start, read), Ms(read, parsed), Ms(parsed, applied),
                        text.size(), data.buildingsData.size()));
  if (backup) Toast("savrstd");
  loaded.Invoke();
  return true;
}

void SaveSystem::Apply(const SaveData& data, const Json& raw) {
  const SaveHooks& h = hooks();
  Carried& c = carried();
  c.loaded = data;
  c.raw = raw;

  if (h.health.set) h.health.set(data.playerHealth);

  // Buildings, in file order; extra data only once the building is registered and tied to
  // its planet.
  const Json* rawBuildings = ArrayMember(raw, "buildingsData");
  for (size_t i = 0; i < data.buildingsData.size(); ++i) {
    const BuildingSaveData& record = data.buildingsData[i];
    ISavableBuilding* building = h.buildings.instantiate ? h.buildings.instantiate(record) : nullptr;
    if (!building) {
      if (h.buildings.instantiate)
        Log::Warning("Unknown building in world file, kept for later: " + record.id);
      c.buildings.push_back(RawRecord(rawBuildings, i, record));
      continue;
    }
    building->InitializeBuilding();
    building->LoadExtraData(record.Extras);
  }

  const Json* rawStacks = ArrayMember(raw, "inventoryData");
  if (!h.inventory.add) {
    if (rawStacks) c.stacks = *rawStacks;
  } else {
    for (const MergedStack& merged : MergeStacks(data.inventoryData)) {
      if (h.inventory.add(merged.stack)) continue;
      Log::Warning("Unknown item in world file, kept for later: " + merged.stack.itemID);
      for (size_t i : merged.records) c.stacks.push_back(RawRecord(rawStacks, i, data.inventoryData[i]));
    }
  }

  const Json* rawBlueprints = ArrayMember(raw, "blueprintData");
  for (size_t i = 0; i < data.blueprintData.size(); ++i) {
    const BlueprintData& record = data.blueprintData[i];
    if (h.blueprints.add && h.blueprints.add(record.id)) continue;
    if (h.blueprints.add)
      Log::Warning("Unknown blueprint in world file, kept for later: " + record.id);
    c.blueprints.push_back(RawRecord(rawBlueprints, i, record));
  }
  if (h.blueprints.updateList) h.blueprints.updateList();

  if (data.currentQuest == 0) {
    // Still at the opening: play it again from the spawn point; the saved pose is not used.
    if (h.cutscene.start) h.cutscene.start();
    isLoaded_ = true;
    if (h.player.respawnAtSpawnPoint) h.player.respawnAtSpawnPoint();
    if (h.player.setVisible) h.player.setVisible(false);
    return;
  }

  if (h.cutscene.skip) h.cutscene.skip();
  if (h.quests.take) h.quests.take(data.currentQuest);
  if (data.questBranches && h.quests.takeSideBranches) h.quests.takeSideBranches(*data.questBranches);
  const Vector3 position =
      data.playerPosition ? SaveData::GetVector3FromString(*data.playerPosition) : Vec3::zero();
  const Quaternion rotation = data.playerRotation
                                  ? SaveData::GetRotationFromString(*data.playerRotation)
                                  : Quat::identity();
  if (h.player.setPose) h.player.setPose(position, rotation);
  if (data.playerSpawnpoint) {
    if (h.player.setSpawnpoint) h.player.setSpawnpoint(SaveData::GetVector3FromString(*data.playerSpawnpoint));
  } else if (h.planets.nearestSpawnpoint && h.player.setSpawnpoint) {
    // Files from before the spawn point was saved.
    if (auto spawn = h.planets.nearestSpawnpoint(position)) h.player.setSpawnpoint(*spawn);
  }
  if (h.camera.follow) h.camera.follow(position);
  if (h.player.enterNearestPlanet) h.player.enterNearestPlanet(position);
  if (h.quests.placed) h.quests.placed();
  Log::Info("Game loaded");
  isLoaded_ = true;
}

// Lifecycle ---------------------------------------------------------------------------------

void SaveSystem::Awake() {
  Instance = this;
  // A world opened after another one in the same run must not be saved before its own
  // save has been read.
  isLoaded_ = false;
  loadFailed_ = false;
  ResetCarried();
}

void SaveSystem::Start() {
  const SaveHooks& h = hooks();
  if (!h.loadingScreenExists || !h.loadingScreenExists()) {
    // The gameplay scene was started on its own (development): play the debug world.
    if (!debugWorld.empty()) WorldSelector::SetSelectedWorld(WorldSelector::GetConfigByFolderId(debugWorld));
    if (h.planets.startAllGenerations) h.planets.startAllGenerations();
    // Laid over the planets once they exist, as the loading sequence does: loaded first, the
    // astronaut and the buildings stood on planets that were not there yet.
    StartCoroutine(LoadWhenGenerated());
  }
  StartCoroutine(SaveLoop());
}

Routine SaveSystem::LoadWhenGenerated() {
  co_await Until{[] {
    const SaveHooks& h = hooks();
    return !h.planets.allGenerated || h.planets.allGenerated();
  }};
  LoadGame();
}

Routine SaveSystem::SaveLoop() {
  while (true) {
    co_await Seconds{kSaveInterval};
    SaveGame();
  }
}

Routine SaveSystem::HideIndicator(uint64_t change) {
  // Up while the browser still copies the save: closing the tab then may cost this save.
  if (!BrowserStorage::Stored(change)) {
    co_await Until{
        [change] { return BrowserStorage::Stored(change) || BrowserStorage::Failed(change); }};
    if (BrowserStorage::Stored(change))
      Log::Info("World save stored by the browser");
    else
      Log::Error("The browser did not store the world save; it is tried again");
  }
  co_await RealSeconds{kIndicatorSeconds};
  if (saveObjectIndicator) saveObjectIndicator->SetActive(false);
}

void SaveSystem::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) SaveGame();
}

void SaveSystem::OnApplicationQuit() { SaveGame(); }

void SaveSystem::OnDestroy() {
  if (Instance != this) return;
  Instance = nullptr;
  // The scene's inventory, player and buildings are gone with it: nothing left to save.
  isLoaded_ = false;
}

}  // namespace sv
