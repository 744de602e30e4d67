// The save file ("worlddata.txt") and its backups. The input is cut at lines of "=====" into
// the save and up to three backups ("-" alone: that file is absent), written into a world
// folder, and loaded by the real save system into a stand-in game. Whatever the files hold:
// - a load that gives up leaves every file as it was and writes nothing afterwards;
// - a load hands the game only finite positions, and extra data only to initialized buildings;
// - the next save keeps the bytes of the old save (as a backup or set aside), and loading that
//   save gives the same game again.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <set>

#include "FuzzTarget.h"
#include "persistence/SaveSystem.h"
#include "persistence/WorldDataFile.h"
#include "persistence/WorldSelector.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/time/FrameLoop.h"

using namespace sv;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSeparator = "\n=====\n";
const std::string kFolder = "0f8fad5b-d9cb-469f-a165-70867728950e";

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

struct Game;

struct Building : ISavableBuilding {
  Game* game = nullptr;
  BuildingSaveData record;
  bool initialized = false;
  BuildingSaveData GetSaveData() const override { return record; }
  void InitializeBuilding() override;
  void LoadExtraData(const std::string& data) override {
    SV_FUZZ_CHECK(initialized);  // extra data only reaches a registered building
    record.Extras = data;
  }
};

// The state the save game reads and restores, with the catalogue the game would have.
struct Game {
  float health = 100.0f;
  std::vector<StackSaveData> inventory;
  std::vector<std::string> blueprints;
  int32_t quest = 0;
  Vector3 position{0.f}, spawnPoint{0.f};
  Quaternion rotation = Quat::identity();
  std::vector<std::unique_ptr<Building>> built;
  std::set<std::string> buildingCatalogue = {"Drill", "Solar", "Ship"};
  std::set<std::string> itemCatalogue = {"iron", "copper", "fuel"};

  void Bind() {
    SaveHooks& h = SaveSystem::hooks();
    h = {};
    h.loadingScreenExists = [] { return true; };
    h.health.get = [this] { return health; };
    h.health.set = [this](float v) {
      SV_FUZZ_CHECK(std::isfinite(v));
      health = v;
    };
    h.buildings.instantiate = [this](const BuildingSaveData& r) -> ISavableBuilding* {
      if (!buildingCatalogue.contains(r.id)) return nullptr;
      SV_FUZZ_CHECK(Finite(r.GetPosition()) && Finite(r.GetRotation()));
      auto b = std::make_unique<Building>();
      b->game = this;
      b->record = r;
      b->record.Extras.clear();
      built.push_back(std::move(b));
      return built.back().get();
    };
    h.inventory.stacks = [this] { return inventory; };
    h.inventory.add = [this](const StackSaveData& s) {
      SV_FUZZ_CHECK(s.count > 0);
      if (!itemCatalogue.contains(s.itemID)) return false;
      auto it = std::find_if(inventory.begin(), inventory.end(),
                             [&](const StackSaveData& e) { return e.itemID == s.itemID; });
      if (it == inventory.end()) inventory.push_back(s);
      else it->count = static_cast<int32_t>(std::min<int64_t>(int64_t{it->count} + s.count, INT32_MAX));
      return true;
    };
    h.blueprints.names = [this] { return blueprints; };
    h.blueprints.add = [this](const std::string& id) {
      if (!buildingCatalogue.contains(id)) return false;
      blueprints.push_back(id);
      return true;
    };
    h.quests.current = [this] { return quest; };
    h.quests.take = [this](int32_t q) { quest = q; };
    h.player.inShip = [] { return false; };
    h.player.position = [this] { return position; };
    h.player.rotation = [this] { return rotation; };
    h.player.spawnPoint = [this] { return spawnPoint; };
    h.player.setPose = [this](const Vector3& p, const Quaternion& r) {
      SV_FUZZ_CHECK(Finite(p) && Finite(r));
      position = p;
      rotation = r;
    };
    h.player.setSpawnpoint = [this](const Vector3& p) {
      SV_FUZZ_CHECK(Finite(p));
      spawnPoint = p;
    };
    h.player.respawnAtSpawnPoint = [this] { position = spawnPoint; };
    h.camera.follow = [](const Vector3& p) { SV_FUZZ_CHECK(Finite(p)); };
    h.player.enterNearestPlanet = [](const Vector3& p) { SV_FUZZ_CHECK(Finite(p)); };
    h.planets.nearestSpawnpoint = [](const Vector3& p) {
      SV_FUZZ_CHECK(Finite(p));
      return std::optional<Vector3>(Vector3(0, 50, 0));
    };
  }
};

void Building::InitializeBuilding() {
  initialized = true;
  SaveSystem::AddBuilding(this);
}

// A fresh gameplay scene: its own save system (which forgets the last world) and game.
SaveSystem* NewScene(Game& game) {
  FrameLoop::Reset();
  SaveSystem::buildings.clear();
  game.Bind();
  GameObject* go = GameObject::Create("SaveSystem", nullptr, false);
  SaveSystem* system = go->AddComponent<SaveSystem>();
  go->SetActive(true);  // Awake: the new scene's save system forgets the last world
  return system;
}

void Write(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::map<fs::path, std::string> Snapshot(const fs::path& folder) {
  std::map<fs::path, std::string> files;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file()) files[e.path().filename()] = Files::ReadAllText(e.path()).value_or("");
  return files;
}

bool Near(float a, float b) { return std::fabs(a - b) <= 0.011f + std::fabs(a) * 2e-6f; }

// The same game, as far as a save can tell: the second load of a save equals the first.
void CheckSameGame(const Game& a, const Game& b) {
  SV_FUZZ_CHECK(a.health == b.health);
  SV_FUZZ_CHECK(a.quest == b.quest);
  SV_FUZZ_CHECK(a.blueprints == b.blueprints);
  SV_FUZZ_CHECK(a.inventory.size() == b.inventory.size());
  for (size_t i = 0; i < a.inventory.size(); ++i)
    SV_FUZZ_CHECK(a.inventory[i].itemID == b.inventory[i].itemID &&
                  a.inventory[i].count == b.inventory[i].count);
  SV_FUZZ_CHECK(a.built.size() == b.built.size());
  for (size_t i = 0; i < a.built.size(); ++i) {
    SV_FUZZ_CHECK(a.built[i]->record.id == b.built[i]->record.id);
    SV_FUZZ_CHECK(a.built[i]->record.Extras == b.built[i]->record.Extras);
  }
  for (int c = 0; c < 3; ++c) {
    SV_FUZZ_CHECK(Near(a.position[c], b.position[c]));
    SV_FUZZ_CHECK(Near(a.spawnPoint[c], b.spawnPoint[c]));
  }
  SV_FUZZ_CHECK(std::fabs(std::fabs(glm::dot(a.rotation, b.rotation)) - 1.0f) < 1e-3f);
}

}  // namespace

SV_FUZZ_TARGET(save_file) {
  fuzz::ClearScratchFolder();
  DataFolder::SetOverride(fuzz::ScratchFolder() / "data");
  const fs::path folder = WorldSelector::WorldsFolderPath() / kFolder;
  fs::create_directories(folder);
  const fs::path main = folder / WorldSelector::kWorldDataFile;

  std::string_view rest = fuzz::AsText(data, size);
  std::optional<std::string> parts[4];
  for (int i = 0; i < 4 && (i == 0 || !rest.empty()); ++i) {
    const size_t cut = i < 3 ? rest.find(kSeparator) : std::string_view::npos;
    const std::string_view part = rest.substr(0, cut);
    if (part != "-") parts[i] = std::string(part);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + kSeparator.size());
  }
  if (parts[0]) Write(main, *parts[0]);
  for (int i = 1; i < 4; ++i)
    if (parts[i]) Write(WorldDataFile::BackupPath(main, i), *parts[i]);
  const auto before = Snapshot(folder);

  WorldSelector::SelectedWorld = WorldSelector::Config{kFolder, 1234, 0, "fuzz"};
  Game first;
  NewScene(first);
  const bool loaded = SaveSystem::LoadGame();
  SV_FUZZ_CHECK(loaded != SaveSystem::LoadFailed());
  SV_FUZZ_CHECK(Snapshot(folder) == before);  // reading never writes
  if (!loaded) {
    SV_FUZZ_CHECK(!SaveSystem::IsLoaded());
    SV_FUZZ_CHECK(!SaveSystem::SaveGame());
    SV_FUZZ_CHECK(Snapshot(folder) == before);
  } else {
    SV_FUZZ_CHECK(SaveSystem::IsLoaded());
    SV_FUZZ_CHECK(SaveSystem::SaveGame());
    const std::string saved = Files::ReadAllText(main).value_or("");
    SV_FUZZ_CHECK(WorldDataFile::IsReadable(saved));
    // The old save is still somewhere in the folder, whole.
    if (parts[0] && *parts[0] != saved) {
      bool kept = false;
      for (const auto& [name, bytes] : Snapshot(folder)) kept = kept || bytes == *parts[0];
      SV_FUZZ_CHECK(kept);
    }

    Game second;
    NewScene(second);
    SV_FUZZ_CHECK(SaveSystem::LoadGame());
    CheckSameGame(first, second);
    SV_FUZZ_CHECK(SaveSystem::BuildSaveText().size() > 0);
  }

  FrameLoop::Reset();
  SaveSystem::buildings.clear();
  SaveSystem::hooks() = {};
  WorldSelector::SelectedWorld.reset();
  DataFolder::SetOverride({});
  return 0;
}
