// The game's own save path under kills and a full disk: SaveSystem::SaveGame builds the text
// and WorldSelector::SaveWorld writes it with its backups; after every kill the world is
// read back by SaveSystem::LoadGame, as the next start of the game would.
#include <gtest/gtest.h>

#include <memory>

#include "e2e/CrashHarness.h"
#include "e2e/E2eTempFolder.h"
#include "persistence/SaveSystem.h"
#include "persistence/WorldDataFile.h"
#include "persistence/WorldSelector.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/time/FrameLoop.h"

namespace sv {
namespace {

namespace fs = std::filesystem;

// One building whose extra data carries the whole test save, so the save file's content is
// checked exactly after it went through the game's writer and reader.
struct CarrierBuilding : ISavableBuilding {
  BuildingSaveData record;
  std::optional<std::string>* readInto = nullptr;
  BuildingSaveData GetSaveData() const override { return record; }
  void InitializeBuilding() override {}
  void LoadExtraData(const std::string& data) override {
    if (readInto) *readInto = data;
  }
};

class SaveSystemCrash : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameLoop::Reset();
    DataFolder::SetOverride(folder / "data");
    WorldSelector::SelectedWorld.reset();
    SaveSystem::hooks() = {};
    SaveSystem::buildings.clear();
    world = *WorldSelector::CreateWorld("Crash", 4321);
    WorldSelector::SelectedWorld = world;
    SaveSystem::hooks().buildings.instantiate = [this](const BuildingSaveData&) -> ISavableBuilding* {
      reader.readInto = &lastRead;
      return &reader;
    };
    GameObject* go = GameObject::Create("SaveSystem", nullptr, false);
    go->AddComponent<SaveSystem>();
    go->SetActive(true);
    ASSERT_TRUE(SaveSystem::LoadGame());  // a new world: nothing to read, saving allowed
    writer.record.id = "Carrier";
    Register();
  }
  void TearDown() override {
    FrameLoop::Reset();
    SaveSystem::hooks() = {};
    SaveSystem::buildings.clear();
    WorldSelector::SelectedWorld.reset();
    DataFolder::SetOverride({});
  }
  void Register() {
    SaveSystem::buildings.clear();
    SaveSystem::AddBuilding(&writer);
  }
  fs::path SaveFile() const { return folder / "data" / "worlds" / world.FolderId / "worlddata.txt"; }

  bool Save(const std::string& text) {
    writer.record.Extras = text;
    return SaveSystem::SaveGame();
  }
  // What the next start of the game reads from the world.
  std::optional<std::string> Load() {
    lastRead.reset();
    const bool loaded = SaveSystem::LoadGame();
    Register();
    if (!loaded) return std::nullopt;
    return lastRead;
  }

  test::E2eTempFolder folder;
  WorldSelector::Config world;
  CarrierBuilding writer, reader;
  std::optional<std::string> lastRead;
};

TEST_F(SaveSystemCrash, SaveGameSurvivesKillAtAnyMoment) {
  const int kills = crash::KillCount(100);
  auto save = [this](const fs::path&, const std::string& text) { return Save(text); };
  auto load = [this](const fs::path&) { return Load(); };
  const double perWrite = crash::MeasureWriteSeconds(SaveFile(), save);
  const crash::KillReport r = crash::RunKillLoop(SaveFile(), kills, save, load, perWrite, 1229);
  EXPECT_EQ(r.kills, kills);
  EXPECT_EQ(r.torn, 0) << r.firstFault;
  EXPECT_GE(r.killedMidWrite, kills / 4);
  EXPECT_LE(r.leftoverTempFiles, 1);
  // The backups beside the save are whole saves too.
  for (const fs::path& backup : WorldDataFile::Backups(SaveFile())) {
    const std::string text = Files::ReadAllText(backup).value_or("");
    EXPECT_TRUE(WorldDataFile::IsReadable(text)) << backup;
  }
  std::printf("[ kills    ] %d kills, %d inside a save, %d found the new save already whole, "
              "%d torn, %d temporary files left at the end\n",
              r.kills, r.killedMidWrite, r.sawNewState, r.torn, r.leftoverTempFiles);
}

TEST_F(SaveSystemCrash, FullDiskKeepsPreviousSaveAndSaveGameReportsFailure) {
  const std::string previous = R"({"generation":1})";
  ASSERT_TRUE(Save(previous));
  const std::string before = Files::ReadAllText(SaveFile()).value_or("");
  ASSERT_EQ(Load(), previous);

  const auto result = crash::WriteWithFileSizeLimit(8192, [this](std::string& error) {
    LogCapture log;
    const bool ok = Save(crash::MakeSave(2));
    for (const std::string& line : log.Lines()) error += line + "\n";
    return ok;
  });
  ASSERT_TRUE(result.childRan);
  EXPECT_FALSE(result.reportedOk);
  EXPECT_NE(result.error.find(SaveFile().string()), std::string::npos) << result.error;
  EXPECT_EQ(result.error.find("World saved to:"), std::string::npos) << result.error;
  EXPECT_EQ(Files::ReadAllText(SaveFile()).value_or(""), before);
  EXPECT_EQ(Load(), previous);
}

}  // namespace
}  // namespace sv
