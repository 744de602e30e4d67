/*
 * Checks how the save system writes a running game to the world's worlddata.txt and builds it up
 * again from there. A fake game sits behind the save hooks: saving reads its fields, loading
 * changes them and logs the calls, so tests can check both values and order. The fixture selects a
 * new world and binds the fake; since nothing is saved before a load has succeeded, tests that
 * save call LoadGame first. Static state such as the building list outlives a replaced fake game,
 * so reloads with buildings clear it and bind again.
 */
#include "persistence/SaveSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "persistence/PersistenceTest.h"
#include "persistence/WorldDataFile.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace sv {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using test::ReadFile;
using test::WriteFile;

struct FakeGame;

// A building that is nothing but its save record. The pointer back to the game lets it log the
// loader's calls; the two methods that do so are defined after FakeGame, whose full type they
// need.
struct FakeBuilding : ISavableBuilding {
  FakeGame* game = nullptr;
  BuildingSaveData record;
  BuildingSaveData GetSaveData() const override { return record; }
  void InitializeBuilding() override;
  void LoadExtraData(const std::string& data) override;
};

// The subsystems above persistence, reduced to the state the save game reads and restores.
struct FakeGame {
  float health = 100.0f;
  std::vector<StackSaveData> inventory;  // appended as given: merging is the loader's job
  std::vector<std::string> blueprints;
  int32_t quest = 0;
  Vector3 position{0.f}, spawnPoint{0.f};
  Quaternion rotation = Quat::identity();
  bool inShip = false;
  bool visible = true;
  // The ids the hooks accept. Anything else is refused, which is how the tests imitate content
  // this build does not know; inserting an id makes it known again.
  std::set<std::string> buildingCatalogue = {"Drill", "Solar"};
  std::set<std::string> itemCatalogue = {"iron", "copper"};
  // Held by pointer because SaveSystem is given each building's address: the objects must not move
  // when this vector grows.
  std::vector<std::unique_ptr<FakeBuilding>> built;
  // Hook calls that change something, in the order they came. Hooks that only read state are not
  // logged.
  std::vector<std::string> calls;

  // Adds a building as if it had been built during play: it is registered for saving but leaves no
  // entry in calls. The pose goes through the record's own Save methods, so the record holds it in
  // its saved form.
  FakeBuilding* Place(const std::string& id, Vector3 pos, Quaternion rot, std::string extras) {
    auto b = std::make_unique<FakeBuilding>();
    b->game = this;
    b->record.id = id;
    b->record.SavePosition(pos);
    b->record.SaveRotation(rot);
    b->record.Extras = std::move(extras);
    // Registered before the move below, which leaves b null.
    SaveSystem::AddBuilding(b.get());
    built.push_back(std::move(b));
    return built.back().get();
  }

  // Connects the hooks to this object, first dropping whatever was bound before. The lambdas
  // capture this, so the game must live until the hooks are cleared, which the base fixture's
  // TearDown does before its members are destroyed.
  void Bind() {
    SaveHooks& h = SaveSystem::hooks();
    h = {};
    // With a loading screen present the save system does not start the debug world by itself; the
    // test for that route returns false here.
    h.loadingScreenExists = [] { return true; };
    h.health.get = [this] { return health; };
    h.health.set = [this](float v) { health = v; calls.push_back("health"); };
    // Logs the attempt before checking the id, so a refused building still shows up in calls. Null
    // tells the loader that the id is unknown.
    h.buildings.instantiate = [this](const BuildingSaveData& r) -> ISavableBuilding* {
      calls.push_back("build:" + r.id);
      if (!buildingCatalogue.contains(r.id)) return nullptr;
      auto b = std::make_unique<FakeBuilding>();
      b->game = this;
      b->record = r;
      b->record.Extras.clear();  // a fresh building knows nothing until LoadExtraData
      built.push_back(std::move(b));
      return built.back().get();
    };
    h.inventory.stacks = [this] { return inventory; };
    h.inventory.add = [this](const StackSaveData& s) {
      calls.push_back("item:" + s.itemID);
      // False marks the item as unknown, and the loader then keeps its record for the next save.
      if (!itemCatalogue.contains(s.itemID)) return false;
      inventory.push_back(s);
      return true;
    };
    h.blueprints.names = [this] { return blueprints; };
    h.blueprints.add = [this](const std::string& id) {
      calls.push_back("blueprint:" + id);
      if (!buildingCatalogue.contains(id)) return false;
      blueprints.push_back(id);
      return true;
    };
    h.blueprints.updateList = [this] { calls.push_back("updateList"); };
    h.quests.current = [this] { return quest; };
    h.quests.take = [this](int32_t q) { quest = q; calls.push_back("quest"); };
    h.player.inShip = [this] { return inShip; };
    h.player.position = [this] { return position; };
    h.player.rotation = [this] { return rotation; };
    h.player.spawnPoint = [this] { return spawnPoint; };
    h.player.setPose = [this](const Vector3& p, const Quaternion& r) {
      position = p;
      rotation = r;
      calls.push_back("pose");
    };
    h.player.setSpawnpoint = [this](const Vector3& p) { spawnPoint = p; calls.push_back("spawnpoint"); };
    // Moves the player to the fake's current spawn point, which is the origin unless setSpawnpoint
    // was called before.
    h.player.respawnAtSpawnPoint = [this] { position = spawnPoint; calls.push_back("respawn"); };
    h.player.setVisible = [this](bool v) { visible = v; calls.push_back(v ? "show" : "hide"); };
    h.player.enterNearestPlanet = [this](const Vector3&) { calls.push_back("enterPlanet"); };
    h.cutscene.start = [this] { calls.push_back("cutscene"); };
    h.cutscene.skip = [this] { calls.push_back("skipCutscene"); };
    h.camera.follow = [this](const Vector3&) { calls.push_back("camera"); };
    // A fixed answer, recognisable in the test where the file has no spawn point.
    h.planets.nearestSpawnpoint = [](const Vector3&) { return std::optional<Vector3>(Vector3(0, 50, 0)); };
  }
};

// Registration happens here and not in the instantiate hook, so a loaded building counts in
// SaveSystem::buildings only once the loader has initialized it.
void FakeBuilding::InitializeBuilding() {
  SaveSystem::AddBuilding(this);
  game->calls.push_back("init:" + record.id);
}
void FakeBuilding::LoadExtraData(const std::string& data) {
  record.Extras = data;
  game->calls.push_back("extras:" + record.id);
}

// Saved coordinates keep two decimals, so rounding shifts a value by up to 0.005; the rest of the
// tolerance is for float error.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 0.006f);
  EXPECT_NEAR(a.y, b.y, 0.006f);
  EXPECT_NEAR(a.z, b.z, 0.006f);
}
// A quaternion and its negative are the same rotation, hence the absolute value. A yaw of -90 is
// saved as 270 and comes back with the opposite sign: the dot product is -1, yet the pose is
// equal.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

class SaveSystemTest : public test::PersistenceTest {
 protected:
  // The base SetUp has to come first: it redirects the data folder in which the world is created,
  // and it clears the selected world and the hooks that are set here.
  void SetUp() override {
    PersistenceTest::SetUp();
    world = *WorldSelector::CreateWorld("Test", 1234);
    WorldSelector::SelectedWorld = world;
    game.Bind();
  }
  // The folder exists from the start, but this file appears only with the first save or when a
  // test writes it.
  fs::path SaveFile() const { return Worlds() / world.FolderId / "worlddata.txt"; }
  // A fresh gameplay scene's save system.
  SaveSystem* MakeSaveSystem() {
    GameObject* go = GameObject::Create("SaveSystem", nullptr, false);
    auto* s = go->AddComponent<SaveSystem>();
    go->SetActive(true);
    return s;
  }
  // Loads `text` as the save file into a fresh game.
  void LoadText(const std::string& text) {
    // Puts the text in place, swaps in an empty game and loads. The building list must be cleared
    // because it still points at buildings the old game owned. A failed ASSERT_TRUE leaves only
    // this helper, not the calling test.
    WriteFile(SaveFile(), text);
    game = FakeGame{};
    SaveSystem::buildings.clear();
    game.Bind();
    ASSERT_TRUE(SaveSystem::LoadGame());
  }

  WorldSelector::Config world;
  // Replaced by assignment, never by a new object, so the address captured in the hooks stays the
  // same.
  FakeGame game;
};

TEST_F(SaveSystemTest, ASaveReadsBackWithEveryValue) {
  ASSERT_TRUE(SaveSystem::LoadGame());  // a new world: quest 0, defaults
  game.health = 42.5f;
  game.Place("Drill", {1, 2, 3}, Quat::Euler(0, 90, 0), R"({"energy":12.5})");
  // Chosen for the edge cases of the number format: a negative value, a fraction below one, zeros
  // and a negative angle.
  game.Place("Solar", {-4.5f, 0, 0.25f}, Quat::Euler(0, -90, 0), "");
  game.inventory = {{"iron", 5}, {"copper", 2}};
  game.blueprints = {"Drill", "Solar"};
  game.quest = 3;
  game.position = {1.25f, -2, 300.5f};
  game.rotation = Quat::Euler(10, 200, 30);
  game.spawnPoint = {0, 5, 0};
  ASSERT_TRUE(SaveSystem::SaveGame());

  const std::string text = ReadFile(SaveFile());
  // Zero is written as an empty string, 0.25 as ".25" and the angle -90 as "270". The comparison
  // stops before playerRotation, which is checked after loading as a rotation instead of as
  // digits.
  EXPECT_EQ(text.substr(0, text.find("\"playerRotation\"")),
            R"({"buildingsData":[)"
            R"({"id":"Drill","position":["1","2","3"],"rotation":["","90",""],"Extras":"{\"energy\":12.5}"},)"
            R"({"id":"Solar","position":["-4.5","",".25"],"rotation":["","270",""],"Extras":""}],)"
            R"("inventoryData":[{"itemID":"iron","count":5},{"itemID":"copper","count":2}],)"
            R"("blueprintData":[{"id":"Drill"},{"id":"Solar"}],)"
            R"("currentQuest":3,"playerHealth":42.5,"playerSpawnpoint":["","5",""],)"
            R"("playerPosition":["1.25","-2","300.5"],)");

  // The move keeps the original buildings alive in saved, so their records can still be compared
  // after LoadText has replaced the game.
  const FakeGame saved = std::move(game);
  LoadText(text);
  EXPECT_EQ(game.health, 42.5f);
  ASSERT_EQ(SaveSystem::buildings.size(), 2u);
  // Pairs buildings by index, so this also checks that loading keeps their order.
  for (size_t i = 0; i < 2; ++i) {
    const BuildingSaveData a = saved.built[i]->record, b = game.built[i]->record;
    EXPECT_EQ(b.id, a.id);
    ExpectNear(b.GetPosition(), a.GetPosition());
    ExpectSameRotation(b.GetRotation(), a.GetRotation());
    EXPECT_EQ(b.Extras, a.Extras);
  }
  EXPECT_EQ(game.inventory.size(), 2u);
  EXPECT_EQ(game.inventory[0].itemID, "iron");
  EXPECT_EQ(game.inventory[0].count, 5);
  EXPECT_EQ(game.inventory[1].itemID, "copper");
  EXPECT_EQ(game.blueprints, saved.blueprints);
  EXPECT_EQ(game.quest, 3);
  ExpectNear(game.position, saved.position);
  ExpectSameRotation(game.rotation, saved.rotation);
  ExpectNear(game.spawnPoint, saved.spawnPoint);
  EXPECT_TRUE(SaveSystem::IsLoaded());
}

TEST_F(SaveSystemTest, VectorsKeepTwoDecimalsAndZeroIsEmpty) {
  ASSERT_TRUE(SaveSystem::LoadGame());
  // Any quest but 0 will do: at quest 0 loading replays the opening and ignores the saved
  // position.
  game.quest = 1;
  // 0.001 becomes 0 at two decimals and is therefore written as an empty string, while 12.5 gets
  // no trailing zero.
  game.position = {0.001f, 12.5f, -7};
  ASSERT_TRUE(SaveSystem::SaveGame());
  Json saved;
  ASSERT_TRUE(json::TryParse(ReadFile(SaveFile()), saved));
  EXPECT_EQ(saved["playerPosition"], Json::parse(R"(["","12.5","-7"])"));

  LoadText(ReadFile(SaveFile()));
  // Exact equality works here because 0, 12.5 and -7 have exact float values.
  EXPECT_EQ(game.position, Vector3(0, 12.5f, -7));
}

TEST_F(SaveSystemTest, LoadingRebuildsInTheFixedOrder) {
  // The inventory reads copper 0, iron 3, copper 1, iron 2. The empty copper stack is skipped, so
  // iron comes first with 3 + 2 = 5 and copper second with 1.
  LoadText(R"({"buildingsData":[{"id":"Drill","position":["1","",""],"rotation":["","",""],"Extras":"e"}],)"
           R"("inventoryData":[{"itemID":"copper","count":0},{"itemID":"iron","count":3},)"
           R"({"itemID":"copper","count":1},{"itemID":"iron","count":2}],)"
           R"("blueprintData":[{"id":"Solar"}],"currentQuest":2,"playerHealth":80,)"
           R"("playerSpawnpoint":["","9",""],"playerPosition":["1","2","3"],"playerRotation":["","",""]})");
  // One item call per kind shows that stacks are merged before they reach the inventory hook. A
  // building is initialized before it gets its extra data, and the quest is set before the
  // player's pose.
  EXPECT_THAT(game.calls,
              ElementsAre("health", "build:Drill", "init:Drill", "extras:Drill", "item:iron",
                          "item:copper", "blueprint:Solar", "updateList", "skipCutscene", "quest",
                          "pose", "spawnpoint", "camera", "enterPlanet"));
  // Two stacks of one item become one, in the order of first real gain: an empty stack adds
  // nothing and takes no place.
  ASSERT_EQ(game.inventory.size(), 2u);
  EXPECT_EQ(game.inventory[0].itemID, "iron");
  EXPECT_EQ(game.inventory[0].count, 5);
  EXPECT_EQ(game.inventory[1].count, 1);
  EXPECT_EQ(game.spawnPoint, Vector3(0, 9, 0));
}

TEST_F(SaveSystemTest, AWorldAtItsFirstQuestReplaysTheOpening) {
  LogCapture log;
  LoadText(R"({"buildingsData":[{"id":"Solar","position":["","",""],"rotation":["","",""],"Extras":""}],)"
           R"("inventoryData":[{"itemID":"iron","count":1}],"blueprintData":[],"currentQuest":0,)"
           R"("playerHealth":100,"playerSpawnpoint":["","7",""],"playerPosition":["5","5","5"],)"
           R"("playerRotation":["","",""]})");
  // Buildings and items are restored even at quest 0; only the steps after updateList differ, with
  // the cutscene and a respawn in place of the quest, pose and spawn point.
  EXPECT_THAT(game.calls, ElementsAre("health", "build:Solar", "init:Solar", "extras:Solar",
                                      "item:iron", "updateList", "cutscene", "respawn", "hide"));
  EXPECT_EQ(game.position, Vector3(0));  // the saved pose is not used
  EXPECT_TRUE(SaveSystem::IsLoaded());
  // This route ends without the "Game loaded" message, so the log alone does not tell whether a
  // load succeeded; IsLoaded does.
  EXPECT_FALSE(log.Has("Game loaded"));
}

TEST_F(SaveSystemTest, ANewWorldStartsFromTheDefaults) {
  LogCapture log;
  // Set away from the default, so the 100 expected below can only come from the load.
  game.health = 3;
  ASSERT_TRUE(SaveSystem::LoadGame());
  EXPECT_TRUE(log.Has("Start loading game..."));
  // A world that was never saved has no file: that is said, but as no error.
  EXPECT_FALSE(log.Contains("World file not found"));
  EXPECT_TRUE(log.Has("No save yet, a new world: " + SaveFile().string()));
  EXPECT_EQ(game.health, 100.0f);
  EXPECT_TRUE(game.inventory.empty());
  EXPECT_TRUE(game.built.empty());
  EXPECT_THAT(game.calls, ElementsAre("health", "updateList", "cutscene", "respawn", "hide"));
}

TEST_F(SaveSystemTest, OldFilesWithoutASpawnPointTakeTheNearestPlanets) {
  LogCapture log;
  // Inventory, buildings and health are absent as well, so this also shows that missing keys do
  // not make a file count as damaged.
  LoadText(R"({"currentQuest":4,"playerPosition":["1","2","3"]})");
  EXPECT_EQ(game.spawnPoint, Vector3(0, 50, 0));
  EXPECT_TRUE(log.Has("Game loaded"));
}

TEST_F(SaveSystemTest, NothingIsSavedBeforeTheWorldIsLoadedOrDuringFlight) {
  SaveSystem* first = MakeSaveSystem();
  EXPECT_EQ(SaveSystem::Instance, first);
  EXPECT_FALSE(SaveSystem::SaveGame());
  // Losing focus triggers a save by itself, and that path has to obey the same refusal as a direct
  // call.
  FrameLoop::NotifyFocus(false);
  EXPECT_FALSE(fs::exists(SaveFile()));

  ASSERT_TRUE(SaveSystem::LoadGame());
  game.inShip = true;
  EXPECT_FALSE(SaveSystem::SaveGame());
  FrameLoop::NotifyFocus(false);
  EXPECT_FALSE(fs::exists(SaveFile()));
  game.inShip = false;
  FrameLoop::NotifyFocus(false);  // focus lost saves
  EXPECT_TRUE(fs::exists(SaveFile()));
  // Removed so that the last check can only find a file written by the second save system.
  fs::remove(SaveFile());

  // The next gameplay scene's save system writes nothing until its own world is read,
  // even though the previous one was loaded.
  DestroyImmediate(&first->gameObject());
  MakeSaveSystem();
  // The loaded flag is static, so the new component has to reset it. Otherwise the first focus
  // loss or timed save could write a half-built scene over the player's world.
  EXPECT_FALSE(SaveSystem::IsLoaded());
  EXPECT_FALSE(SaveSystem::SaveGame());
  EXPECT_FALSE(fs::exists(SaveFile()));
}

TEST_F(SaveSystemTest, SavesEveryMinuteOfGameTimeAndOnQuit) {
  MakeSaveSystem();
  // Lets the save loop start, so that the time counted below begins here.
  RunFrames(1);
  ASSERT_TRUE(SaveSystem::LoadGame());
  RunFrames(238, 0.25);  // 59.5 s after the loop started
  EXPECT_FALSE(fs::exists(SaveFile()));
  // 59.5 s plus 3 frames of 0.25 s makes 60.25 s, just past the minute.
  RunFrames(3, 0.25);
  EXPECT_TRUE(fs::exists(SaveFile()));
  fs::remove(SaveFile());

  Time::SetTimeScale(0);  // paused
  // 500 frames of 0.25 s are 125 s of unscaled time, enough for two saves if the timer ignored the
  // pause.
  RunFrames(500, 0.25);
  EXPECT_FALSE(fs::exists(SaveFile()));
  Time::SetTimeScale(1);

  FrameLoop::Quit();
  EXPECT_TRUE(fs::exists(SaveFile()));
}

TEST_F(SaveSystemTest, TheSaveIndicatorShowsAndHidesAgain) {
  SaveSystem* s = MakeSaveSystem();
  s->saveObjectIndicator = GameObject::Create("indicator");
  // Switched off first, so that the active state seen after saving comes from the save.
  s->saveObjectIndicator->SetActive(false);
  ASSERT_TRUE(SaveSystem::LoadGame());
  ASSERT_TRUE(SaveSystem::SaveGame());
  EXPECT_TRUE(s->saveObjectIndicator->activeSelf());
  // Ten frames of 0.25 s give the indicator 2.5 s to disappear.
  RunFrames(10, 0.25);
  EXPECT_FALSE(s->saveObjectIndicator->activeSelf());
}

TEST_F(SaveSystemTest, AGameplaySceneStartedDirectlyPlaysTheDebugWorld) {
  // No selected world and no loading screen: the component must then choose debugWorld and start
  // the planets itself.
  WorldSelector::SelectedWorld.reset();
  bool generated = false;
  SaveSystem::hooks().loadingScreenExists = [] { return false; };
  bool done = false;
  SaveSystem::hooks().planets.startAllGenerations = [&] { generated = true; };
  SaveSystem::hooks().planets.allGenerated = [&] { return done; };
  GameObject* go = GameObject::Create("SaveSystem", nullptr, false);
  // Set while the object is still inactive, so the value is there when the component starts up.
  go->AddComponent<SaveSystem>()->debugWorld = world.FolderId;
  go->SetActive(true);
  RunFrames(3);
  ASSERT_TRUE(WorldSelector::SelectedWorld);
  EXPECT_EQ(WorldSelector::SelectedWorld->FolderId, world.FolderId);
  EXPECT_TRUE(generated);
  EXPECT_FALSE(SaveSystem::IsLoaded()) << "the save waits for the planets";
  done = true;
  RunFrames(2);
  EXPECT_TRUE(SaveSystem::IsLoaded());
  // The hook refers to the local variable done, so it is dropped before that goes out of scope.
  SaveSystem::hooks().planets.allGenerated = nullptr;
}

// Saves as the periodic save would write them, each one different.
void SaveNumbered(FakeGame& game, int n) {
  // The health serves as the save's number, by which HealthIn later recognises which save a file
  // holds.
  game.health = static_cast<float>(n);
  ASSERT_TRUE(SaveSystem::SaveGame());
}
// Gives -1 for a file that is missing or does not parse and for one without the key; the numbered
// saves start at 1, so the two cannot be confused.
float HealthIn(const fs::path& file) {
  Json j;
  if (!json::TryParse(ReadFile(file), j)) return -1;
  return j.value("playerHealth", -1.0f);
}

TEST_F(SaveSystemTest, TheThreePreviousSavesAreKeptBesideTheFile) {
  ASSERT_TRUE(SaveSystem::LoadGame());
  // Each save pushes the older ones back by one: after five, the file holds 5 and the backups 4, 3
  // and 2, and save 1 has dropped out.
  for (int n = 1; n <= 5; ++n) SaveNumbered(game, n);
  EXPECT_EQ(HealthIn(SaveFile()), 5);
  EXPECT_EQ(HealthIn(WorldDataFile::BackupPath(SaveFile(), 1)), 4);
  EXPECT_EQ(HealthIn(WorldDataFile::BackupPath(SaveFile(), 2)), 3);
  EXPECT_EQ(HealthIn(WorldDataFile::BackupPath(SaveFile(), 3)), 2);
  EXPECT_FALSE(fs::exists(WorldDataFile::BackupPath(SaveFile(), 4)));
  // Saving the same state again keeps the older backups rather than three copies of it.
  SaveNumbered(game, 5);
  // Had the repeated save shifted the backups, the first would now hold 5.
  EXPECT_EQ(HealthIn(WorldDataFile::BackupPath(SaveFile(), 1)), 4);
  // Backups are worlddata.txt.N, never listed as worlds.
  EXPECT_EQ(WorldSelector::GetWorldList().size(), 1u);
}

TEST_F(SaveSystemTest, ADamagedSaveLoadsTheNewestGoodBackupAndIsKeptAside) {
  ASSERT_TRUE(SaveSystem::LoadGame());
  for (int n = 1; n <= 3; ++n) SaveNumbered(game, n);  // main 3, .1 = 2, .2 = 1
  const std::string garbage = R"({"buildingsData":[{"id":"Dri)";
  // Cut off in the middle of a string, as an interrupted write would leave it.
  WriteFile(SaveFile(), garbage);
  WriteFile(WorldDataFile::BackupPath(SaveFile(), 1), "");  // damaged too

  LogCapture log;
  game = FakeGame{};
  game.Bind();
  ASSERT_TRUE(SaveSystem::LoadGame());
  // The main file and backup 1 do not parse, so the search goes on to backup 2, which holds the
  // first save.
  EXPECT_EQ(game.health, 1.0f);  // from backup 2
  EXPECT_TRUE(log.Has("World file damaged: " + SaveFile().string()));
  EXPECT_TRUE(log.Has("World loaded from backup: " +
                      WorldDataFile::BackupPath(SaveFile(), 2).string()));
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].first, "Save restored");
  EXPECT_EQ(ReadFile(SaveFile()), garbage);  // loading writes nothing

  // The next save takes the damaged file's place only after moving it aside.
  SaveNumbered(game, 9);
  EXPECT_EQ(HealthIn(SaveFile()), 9);
  EXPECT_EQ(ReadFile(fs::path(SaveFile()).concat(".damaged")), garbage);
  // Backup 2 still holds save 1, so the good copy was not pushed along: a shift would have put the
  // empty backup 1 in its place.
  EXPECT_EQ(HealthIn(WorldDataFile::BackupPath(SaveFile(), 2)), 1);
}

TEST_F(SaveSystemTest, ADamagedSaveWithoutBackupsIsNotEnteredOrTouched) {
  const std::string garbage = "{\"currentQuest\":";
  WriteFile(SaveFile(), garbage);
  // The component is needed for the focus and timed saves tried below, which must stay silent too.
  SaveSystem* s = MakeSaveSystem();
  EXPECT_FALSE(SaveSystem::LoadGame());
  EXPECT_TRUE(SaveSystem::LoadFailed());
  EXPECT_FALSE(SaveSystem::IsLoaded());
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].first, "Save damaged");
  // The file is judged before any hook is called, so a failed load leaves no half-restored game
  // behind.
  EXPECT_TRUE(game.calls.empty());  // nothing of the world was touched
  EXPECT_FALSE(SaveSystem::SaveGame());
  FrameLoop::NotifyFocus(false);
  // 75 s of game time, so a periodic save would have fallen due.
  RunFrames(300, 0.25);
  (void)s;
  EXPECT_EQ(ReadFile(SaveFile()), garbage);
  EXPECT_FALSE(fs::exists(WorldDataFile::BackupPath(SaveFile(), 1)));
}

TEST_F(SaveSystemTest, AMissingSaveWithBackupsLoadsTheNewest) {
  ASSERT_TRUE(SaveSystem::LoadGame());
  for (int n = 1; n <= 2; ++n) SaveNumbered(game, n);
  // Leaves only backup 1, holding save 1. A missing file counts as a new world only if there are
  // no backups either; otherwise the player would start afresh over an existing game.
  fs::remove(SaveFile());
  game = FakeGame{};
  game.Bind();
  ASSERT_TRUE(SaveSystem::LoadGame());
  EXPECT_EQ(game.health, 1.0f);
  ASSERT_EQ(toasts.size(), 1u);
}

TEST_F(SaveSystemTest, RecordsNamingNothingAreKeptForTheNextSave) {
  // The third decimal and the unknown key "future" would both be lost if the record were read into
  // BuildingSaveData and written again, so finding this exact text later proves it was carried
  // over untouched.
  const std::string tower =
      R"({"id":"Tower","position":["1.234","",""],"rotation":["","",""],"Extras":"{\"hp\":3}","future":true})";
  const std::string gem = R"({"itemID":"gem","count":4})";
  LogCapture log;
  LoadText(R"({"buildingsData":[{"id":"Drill","position":["","",""],"rotation":["","",""],"Extras":""},)" +
           tower + R"(],"inventoryData":[)" + gem +
           R"(,{"itemID":"iron","count":2}],"blueprintData":[{"id":"Tower"},{"id":"Drill"}],)"
           R"("currentQuest":1,"playerHealth":100})");
  EXPECT_EQ(game.built.size(), 1u);
  EXPECT_EQ(game.inventory.size(), 1u);
  EXPECT_EQ(game.blueprints, std::vector<std::string>{"Drill"});
  EXPECT_TRUE(log.Has("Unknown building in world file, kept for later: Tower"));
  EXPECT_TRUE(log.Has("Unknown item in world file, kept for later: gem"));
  EXPECT_TRUE(log.Has("Unknown blueprint in world file, kept for later: Tower"));

  ASSERT_TRUE(SaveSystem::SaveGame());
  const std::string text = ReadFile(SaveFile());
  EXPECT_NE(text.find(tower), std::string::npos) << text;
  // The gem came first in the loaded file but is written after the iron: known entries go first,
  // kept ones are appended.
  EXPECT_NE(text.find(R"("inventoryData":[{"itemID":"iron","count":2},)" + gem + "]"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(R"("blueprintData":[{"id":"Drill"},{"id":"Tower"}])"), std::string::npos)
      << text;

  // Once the catalogue knows them again they come back.
  WriteFile(SaveFile(), text);
  game = FakeGame{};
  game.buildingCatalogue.insert("Tower");
  game.itemCatalogue.insert("gem");
  SaveSystem::buildings.clear();
  game.Bind();
  ASSERT_TRUE(SaveSystem::LoadGame());
  EXPECT_EQ(game.built.size(), 2u);
  // The tower was appended behind the drill in the last save, so it is the second building made.
  EXPECT_EQ(game.built[1]->record.Extras, R"({"hp":3})");
  EXPECT_EQ(game.inventory.size(), 2u);
}

TEST_F(SaveSystemTest, SubsystemsWithoutASaverKeepTheirPartOfTheFile) {
  // The values differ from the defaults, and questBranches is a key the fake game knows nothing
  // about, so any part that is reset or dropped shows up in the comparison.
  const std::string file =
      R"({"buildingsData":[{"id":"Drill","position":["","",""],"rotation":["","",""],"Extras":"x"}],)"
      R"("inventoryData":[{"itemID":"iron","count":7}],"blueprintData":[{"id":"Solar"}],)"
      R"("currentQuest":6,"playerHealth":55.0,"playerSpawnpoint":["","1",""],)"
      R"("playerPosition":["2","",""],"playerRotation":["","45",""],)"
      R"("questBranches":[{"id":1,"index":3}]})";
  WriteFile(SaveFile(), file);
  // With no hooks bound there is nothing to read the state from, so the save has to take each part
  // from the file it loaded.
  SaveSystem::hooks() = {};
  SaveSystem::buildings.clear();
  ASSERT_TRUE(SaveSystem::LoadGame());
  ASSERT_TRUE(SaveSystem::SaveGame());
  // Compared as text, so the order of the keys and the spelling 55.0 must survive as well.
  EXPECT_EQ(ReadFile(SaveFile()), file);
}

}  // namespace
}  // namespace sv
