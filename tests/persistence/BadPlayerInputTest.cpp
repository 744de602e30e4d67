// What a player can type or leave on disk that must never lose a world or reach outside the
// worlds folder: odd names, odd seeds, hand-edited records, folders in the wrong shape.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "persistence/PersistenceTest.h"
#include "platform/storage/Guid.h"

namespace sv::test {
namespace {

namespace fs = std::filesystem;

// Every file under `root` with its contents, to prove nothing outside the worlds changed.
std::map<std::string, std::string> Snapshot(const fs::path& root, const fs::path& skip) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->path().string().rfind(skip.string(), 0) == 0) continue;
    if (it->is_regular_file()) files[it->path().string()] = ReadFile(it->path());
  }
  return files;
}

class BadPlayerInputTest : public PersistenceTest {
 protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    WriteFile(dir / "outside" / "precious.txt", "keep me");
    GameObject* go = GameObject::Create("selector", nullptr, false);
    selector = go->AddComponent<WorldSelector>();
    selector->worldName = &name;
    selector->worldSeed = &seed;
    go->SetActive(true);
    WorldSelector::hooks().startLoading = [this] { ++started; };
  }
  // Creates through the world-settings screen as the player does.
  void Create(const std::string& n, const std::string& s) {
    name.text = n;
    seed.text = s;
    selector->CreateNewWorld();
  }
  bool Toasted(const std::string& text) const {
    for (auto& t : toasts)
      if (t.first == text) return true;
    return false;
  }

  FakeField name, seed;
  WorldSelector* selector = nullptr;
  int started = 0;
};

TEST_F(BadPlayerInputTest, NamesAreStoredAsTypedOrRefusedWithAMessage) {
  const std::string cases[] = {
      std::string(1000, 'x'),
      "\u05e2\u05d5\u05dc\u05dd \U0001F680 \u0645\u0631\u062d\u0628\u0627",  // right-to-left and emoji
      R"(say "hi" and 'bye')",
      "../../outside/precious.txt",
      "a/b\\c",
      std::string("tab\tnew\nline\x01\x7f"),
  };
  auto before = Snapshot(dir.Path(), Worlds());
  for (const auto& n : cases) {
    toasts.clear();
    WorldSelector::SelectedWorld.reset();
    Create(n, "123456");
    ASSERT_TRUE(WorldSelector::SelectedWorld) << n;
    EXPECT_TRUE(toasts.empty()) << n;
    auto stored = WorldSelector::GetConfigByFolderId(WorldSelector::SelectedWorld->FolderId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->WorldName, n);  // round trip through config.txt, exactly
    EXPECT_TRUE(Guid::IsGuid(stored->FolderId));
  }
  EXPECT_EQ(WorldSelector::GetWorldList().size(), std::size(cases));
  EXPECT_EQ(Snapshot(dir.Path(), Worlds()), before);  // nothing outside the worlds folder changed

  toasts.clear();
  Create("", "123456");
  EXPECT_TRUE(Toasted("Name the world"));
  EXPECT_EQ(WorldSelector::GetWorldList().size(), std::size(cases));
}

TEST_F(BadPlayerInputTest, SeedsAreDecimal32BitIntegersOrAMessage) {
  struct Case {
    const char* text;
    std::optional<int32_t> seed;
  };
  const Case cases[] = {{"abc", std::nullopt},         {"99999999999", std::nullopt},
                        {"-5", -5},                    {" 12 ", 12},
                        {"+7", 7},                     {"0x10", std::nullopt},
                        {"", std::nullopt},            {"2147483647", 2147483647},
                        {"-2147483648", INT32_MIN},    {"2147483648", std::nullopt},
                        {"1 2", std::nullopt},         {"1,000", std::nullopt}};
  for (const auto& c : cases) {
    toasts.clear();
    WorldSelector::SelectedWorld.reset();
    Create("world", c.text);
    if (c.seed) {
      ASSERT_TRUE(WorldSelector::SelectedWorld) << c.text;
      EXPECT_EQ(WorldSelector::SelectedWorld->Seed, *c.seed) << c.text;
      EXPECT_FALSE(Toasted("Seed must be a number")) << c.text;
    } else {
      EXPECT_FALSE(WorldSelector::SelectedWorld) << c.text;
      // A whole number out of range is told as too large, anything else as no number.
      const bool tooLarge = std::string(c.text) == "99999999999" || std::string(c.text) == "2147483648";
      EXPECT_TRUE(Toasted(tooLarge ? "The seed is too large" : "Seed must be a number")) << c.text;
    }
  }
}

TEST_F(BadPlayerInputTest, ARecordWhoseFolderIdClimbsOutReachesOnlyItsOwnFolder) {
  const std::string id = "0b5e7c1a-1111-4222-8333-944455556666";
  std::string config = R"({"FolderId":"../../outside","Seed":5,"Playtime":3,"WorldName":"sly"})";
  fs::path folder = MakeFolder(id, &config);
  auto before = Snapshot(dir.Path(), Worlds());
  auto list = WorldSelector::GetWorldList();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].FolderId, id);
  // Renaming and saving write into the world's own folder.
  auto c = list[0];
  c.WorldName = "renamed";
  EXPECT_TRUE(WorldSelector::UpdateConfig(c));
  EXPECT_TRUE(WorldSelector::SaveWorld(c.FolderId, "{}"));
  EXPECT_TRUE(fs::exists(folder / "worlddata.txt"));
  // Deleting removes that folder and nothing else.
  EXPECT_TRUE(WorldSelector::DeleteWorld(c.FolderId));
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_EQ(Snapshot(dir.Path(), Worlds()), before);
  EXPECT_EQ(ReadFile(dir / "outside" / "precious.txt"), "keep me");
  // A hand-made id that is a path never becomes one.
  EXPECT_FALSE(WorldSelector::DeleteWorld("../outside"));
  EXPECT_FALSE(WorldSelector::SaveWorld("../../outside/precious.txt", "gone"));
  EXPECT_EQ(ReadFile(dir / "outside" / "precious.txt"), "keep me");
}

TEST_F(BadPlayerInputTest, AWorldFolderThatIsAFileIsNotAWorld) {
  const std::string id = "0b5e7c1a-1111-4222-8333-944455556667";
  WriteFile(Worlds() / id, "I am a file");
  EXPECT_TRUE(WorldSelector::GetWorldList().empty());
  EXPECT_TRUE(WorldSelector::LoadWorld(id).empty());
  EXPECT_FALSE(WorldSelector::SaveWorld(id, "{}"));
  EXPECT_EQ(ReadFile(Worlds() / id), "I am a file");
}

TEST_F(BadPlayerInputTest, AnUnwritableDataFolderTellsThePlayer) {
  // Permission bits do not stop root, so the unwritable folder is one whose parent is a file;
  // the read-only variant runs where it can.
  WriteFile(dir / "blocker", "file");
  DataFolder::SetOverride(dir / "blocker" / "data");
  Create("world", "42");
  EXPECT_FALSE(WorldSelector::SelectedWorld);
  EXPECT_EQ(started, 0);
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back().first, Localization::Get("wrldcrterr"));

  if (::geteuid() != 0) {
    toasts.clear();
    DataFolder::SetOverride(dir / "ro");
    fs::create_directories(dir / "ro" / "worlds");
    ::chmod((dir / "ro" / "worlds").c_str(), 0555);
    Create("world", "42");
    EXPECT_FALSE(WorldSelector::SelectedWorld);
    EXPECT_FALSE(toasts.empty());
    ::chmod((dir / "ro" / "worlds").c_str(), 0755);
  }
}

}  // namespace
}  // namespace sv::test
