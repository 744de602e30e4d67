/*
 * Covers the life of a world on disk and in the menu: creating, listing, renaming, playing,
 * deleting and counting its playtime. A world is a folder with a GUID name that holds config.txt,
 * its record, and worlddata.txt, its save. The static functions work on those files by folder id,
 * while the selector component drives fake fields and buttons and keeps the chosen world in the
 * static SelectedWorld. Opening a menu page and starting to load go through hooks, which the
 * fixture replaces with recorders, so tests check the order of pages and the number of starts
 * without a real scene.
 */
#include "persistence/WorldSelector.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>
#include <set>
#include <gtest/gtest.h>

#include "persistence/PersistenceTest.h"
#include "persistence/WorldInfoDisplay.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/storage/Guid.h"
#include "platform/time/Time.h"

namespace sv {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// Written in the lowercase form that folder ids must have; the uppercase form is refused.
const std::string kIdA = "0a1b2c3d-0000-4000-8000-00000000000a";
const std::string kIdB = "0a1b2c3d-0000-4000-8000-00000000000b";
const std::string kIdC = "0a1b2c3d-0000-4000-8000-00000000000c";

// Gives the same text, byte for byte, as the selector writes, so it serves both as planted input
// and as the expected file content. The name goes in unescaped and must not contain quotes or
// backslashes. The doubled braces are fmt's way to print a single one.
std::string Record(const std::string& id, int seed, int playtime, const std::string& name) {
  return fmt::format(R"({{"FolderId":"{}","Seed":{},"Playtime":{},"WorldName":"{}"}})", id, seed,
                     playtime, name);
}

class WorldSelectorTest : public test::PersistenceTest {
 protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    // Pages are kept in the order they were opened; tests look at the last one or at the whole
    // list.
    WorldSelector::hooks().openMenuUnit = [this](int unit) { units.push_back(unit); };
    WorldSelector::hooks().startLoading = [this] { ++loadingStarts; };
  }

  // A menu scene's selector with its widgets, built inactive so Awake sees the fields.
  WorldSelector* MakeSelector() {
    GameObject* go = GameObject::Create("WorldSelector", nullptr, false);
    auto* s = go->AddComponent<WorldSelector>();
    s->worldName = &name;
    s->worldSeed = &seed;
    // contentPanel and entryTemplate stay unset. Tests that don't look at the entries still call
    // LoadWorldsList and MenuPlay, so both must work without them.
    s->worldSeedRandomButton = GameObject::Create("random");
    s->worldCreateButton = GameObject::Create("create");
    s->worldSaveButton = GameObject::Create("save");
    s->worldDeleteButton = GameObject::Create("delete");
    s->freeNewWorld = GameObject::Create("free");
    s->adNewWorld = GameObject::Create("ad");
    go->SetActive(true);
    return s;
  }

  // Which of random, create, save, delete are shown.
  static std::vector<bool> Buttons(const WorldSelector& s) {
    return {s.worldSeedRandomButton->activeSelf(), s.worldCreateButton->activeSelf(),
            s.worldSaveButton->activeSelf(), s.worldDeleteButton->activeSelf()};
  }

  test::FakeField name, seed;
  std::vector<int> units;
  int loadingStarts = 0;
};

TEST_F(WorldSelectorTest, NewWorldRecordHoldsItsFieldsInMemberOrder) {
  LogCapture log;
  // The quotes in the name have to be escaped in the record yet appear plain in the log, and must
  // come back unchanged when the record is read.
  auto config = WorldSelector::CreateWorld("Mars \"base\"", 123456);
  ASSERT_TRUE(config);
  EXPECT_TRUE(Guid::IsGuid(config->FolderId));
  EXPECT_EQ(ReadFile(Worlds() / config->FolderId / "config.txt"),
            R"({"FolderId":")" + config->FolderId +
                R"(","Seed":123456,"Playtime":0,"WorldName":"Mars \"base\""})");
  EXPECT_TRUE(log.Has("New world created with folder ID: " + config->FolderId +
                      ", Name: Mars \"base\""));
  // The record reads back as written.
  auto read = WorldSelector::GetConfigByFolderId(config->FolderId);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->WorldName, "Mars \"base\"");
  EXPECT_EQ(read->Seed, 123456);
  EXPECT_FALSE(read->damaged);
}

TEST_F(WorldSelectorTest, OnlyGuidFoldersWithARecordAreWorlds) {
  const std::string good = Record(kIdA, 5, 7, "A");
  // The id inside the record disagrees with the folder it is put in. The folder's name has to win,
  // because FolderId is what later calls use to find the files.
  const std::string foreignId = Record("somewhere-else", 6, 8, "B");
  const std::string broken = R"({"FolderId":)";
  MakeFolder(kIdA, &good);
  MakeFolder(kIdB, &foreignId);              // stored id differs from the folder
  MakeFolder(kIdC, nullptr);                 // no record: not listed, no message
  MakeFolder("saves", &good);                // not a GUID
  MakeFolder("0A1B2C3D-0000-4000-8000-00000000000D", &good);  // not the lowercase form
  const fs::path damaged = MakeFolder("0a1b2c3d-0000-4000-8000-00000000000e", &broken);
  fs::create_directories(dir / "outside");
  WriteFile(dir / "outside" / "config.txt", good);
  // The link has a valid GUID name and leads to a readable record, so neither the name check nor
  // the parser would keep it out; the listing has to notice that it is a link.
  fs::create_directory_symlink(dir / "outside", Worlds() / "0a1b2c3d-0000-4000-8000-00000000000f");

  LogCapture log;
  auto list = WorldSelector::GetWorldList();
  std::map<std::string, WorldSelector::Config> byId;
  // Keyed by id so that the checks don't depend on the order of the list.
  for (auto& c : list) byId[c.FolderId] = c;
  // The three are A, B and the folder ending in e, whose record is broken. A damaged world is
  // listed with its flag set instead of being dropped, which lets the player find and delete it.
  ASSERT_EQ(byId.size(), 3u);
  EXPECT_EQ(byId[kIdA].Seed, 5);
  EXPECT_EQ(byId[kIdA].Playtime, 7);
  EXPECT_EQ(byId[kIdA].WorldName, "A");
  EXPECT_EQ(byId[kIdB].WorldName, "B");  // listed under the folder's own name
  const auto& bad = byId["0a1b2c3d-0000-4000-8000-00000000000e"];
  EXPECT_TRUE(bad.damaged);
  EXPECT_EQ(ReadFile(damaged / "config.txt"), broken);  // left as it was
  EXPECT_TRUE(log.Has("Config file damaged for world with folder ID: "
                      "0a1b2c3d-0000-4000-8000-00000000000e"));

  // The single-record lookup also hands out the folder's name, never the stored id.
  EXPECT_EQ(WorldSelector::GetConfigByFolderId(kIdB)->FolderId, kIdB);
}

TEST_F(WorldSelectorTest, FolderIdsThatAreNotGuidsReachNoPath) {
  // These files lie outside the worlds folder and must survive every call made below with a bad
  // id.
  const std::string victim = Record(kIdA, 1, 0, "victim");
  WriteFile(dir / "data" / "config.txt", victim);
  WriteFile(dir / "data" / "worlddata.txt", "precious");
  fs::create_directories(dir / "data" / "other");
  for (const std::string& id :
       {std::string(".."), std::string(""), std::string("../.."), std::string("/tmp"),
        std::string("other"), kIdA + "/..", std::string("0A1B2C3D-0000-4000-8000-00000000000A")}) {
    // The ids cover different ways out: the empty id would name the worlds folder itself, "/tmp"
    // is absolute and would replace the base path when joined, and kIdA with "/.." starts with a
    // valid GUID, so checking the beginning of the text is not enough. The last one is a GUID but
    // in uppercase.
    SCOPED_TRACE(id);
    LogCapture log;
    EXPECT_EQ(WorldSelector::LoadWorld(id), "");
    EXPECT_FALSE(WorldSelector::SaveWorld(id, "overwritten"));
    EXPECT_FALSE(WorldSelector::DeleteWorld(id));
    EXPECT_FALSE(WorldSelector::GetConfigByFolderId(id));
    WorldSelector::Config c;
    c.FolderId = id;
    EXPECT_FALSE(WorldSelector::UpdateConfig(c));
    // One message for each of the five calls above: load, save, delete, lookup and update. A new
    // entry point added to this loop needs the count raised.
    EXPECT_EQ(log.Count("Not a world folder ID: "), 5);
  }
  EXPECT_EQ(ReadFile(dir / "data" / "worlddata.txt"), "precious");
  EXPECT_EQ(ReadFile(dir / "data" / "config.txt"), victim);
  EXPECT_TRUE(fs::is_directory(dir / "data" / "other"));

  // A world folder that is a link leads nowhere either, deletion included.
  fs::create_directories(dir / "outside");
  WriteFile(dir / "outside" / "worlddata.txt", "outside");
  fs::create_directories(Worlds());
  // The id is well formed this time, so the format check passes and the link itself has to be
  // refused. Deleting through it would otherwise reach the file outside.
  fs::create_directory_symlink(dir / "outside", Worlds() / kIdB);
  EXPECT_EQ(WorldSelector::LoadWorld(kIdB), "");
  EXPECT_FALSE(WorldSelector::SaveWorld(kIdB, "x"));
  EXPECT_FALSE(WorldSelector::DeleteWorld(kIdB));
  EXPECT_EQ(ReadFile(dir / "outside" / "worlddata.txt"), "outside");
}

TEST_F(WorldSelectorTest, MissingFilesAreLoggedAndChangeNothing) {
  LogCapture log;
  const fs::path file = Worlds() / kIdA / "worlddata.txt";
  EXPECT_EQ(WorldSelector::LoadWorld(kIdA), "");
  EXPECT_TRUE(log.Has("World file not found: " + file.string()));

  WorldSelector::Config c;
  c.FolderId = kIdA;
  // Updating needs an existing record and must not create the folder. Saving world data, further
  // down, does create it; the two differ on purpose in what these checks demand.
  EXPECT_FALSE(WorldSelector::UpdateConfig(c));
  EXPECT_TRUE(log.Has("Config file not found for world with folder ID: " + kIdA));
  EXPECT_FALSE(fs::exists(Worlds() / kIdA));  // a deleted world is never brought back
  EXPECT_FALSE(WorldSelector::GetConfigByFolderId(kIdA));

  EXPECT_FALSE(WorldSelector::DeleteWorld(kIdA));
  EXPECT_TRUE(log.Has("World folder not found for folder ID: " + kIdA));

  // Saving recreates the folder, which then has no record and is not listed.
  EXPECT_TRUE(WorldSelector::SaveWorld(kIdA, "{}"));
  EXPECT_TRUE(log.Has("World saved to: " + file.string()));
  EXPECT_EQ(WorldSelector::LoadWorld(kIdA), "{}");
  // A save without a record loads by id but doesn't make a world in the list. Deleting it still
  // works, since that needs just the folder.
  EXPECT_TRUE(WorldSelector::GetWorldList().empty());

  EXPECT_TRUE(WorldSelector::DeleteWorld(kIdA));
  EXPECT_TRUE(log.Has("World deleted with folder ID: " + kIdA));
  EXPECT_FALSE(fs::exists(Worlds() / kIdA));
}

TEST_F(WorldSelectorTest, UpdateConfigRewritesAReadableRecordOnly) {
  const std::string good = Record(kIdA, 5, 7, "A");
  const std::string broken = "not json";
  MakeFolder(kIdA, &good);
  MakeFolder(kIdB, &broken);
  LogCapture log;
  // Filled by position: folder id, seed, playtime, name. The damaged flag keeps its default.
  WorldSelector::Config c{kIdA, 5, 8, "Renamed"};
  EXPECT_TRUE(WorldSelector::UpdateConfig(c));
  EXPECT_EQ(ReadFile(Worlds() / kIdA / "config.txt"), Record(kIdA, 5, 8, "Renamed"));
  EXPECT_TRUE(log.Has("Config updated for world with folder ID: " + kIdA));

  c.FolderId = kIdB;
  // The new values are valid, but the record on disk can't be read, so the update is refused and
  // the old bytes stay.
  EXPECT_FALSE(WorldSelector::UpdateConfig(c));
  EXPECT_EQ(ReadFile(Worlds() / kIdB / "config.txt"), broken);
}

TEST_F(WorldSelectorTest, SeedsAreDecimal32BitIntegers) {
  struct Case {
    const char* text;
    std::optional<int32_t> seed;
  };
  // Space around the number and one leading sign are accepted, and leading zeros don't mean octal:
  // "007" is 7. The whole remaining text must be digits, which rules out "0x10", "1 2" and "1.5".
  // 2147483648 is one above INT32_MAX and gives no value instead of wrapping to a negative seed.
  const Case cases[] = {
      {"123456", 123456}, {" 12 ", 12},       {"+7", 7},           {"-5", -5},
      {"007", 7},         {"\t42\n", 42},     {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},             {"2147483648", std::nullopt},
      {"99999999999", std::nullopt},          {"abc", std::nullopt},
      {"0x10", std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt},
      {"+", std::nullopt},    {"1 2", std::nullopt}, {"1,000", std::nullopt},
      {"1.5", std::nullopt},  {"--1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WorldSelector::ParseSeed(c.text), c.seed);
  }
}

// Minutes are split by 60: 605 is 10 hours and 5 minutes, shown as "10:05". Hours are not padded,
// minutes are, and a negative total shows as "0:00".
TEST_F(WorldSelectorTest, PlaytimeShowsHoursAndTwoDigitMinutes) {
  const std::pair<int, const char*> cases[] = {
      {0, "0:00"}, {59, "0:59"}, {60, "1:00"}, {75, "1:15"}, {605, "10:05"}, {-75, "0:00"}};
  for (auto [minutes, text] : cases) EXPECT_EQ(WorldInfoDisplay::FormatPlaytime(minutes), text);
}

TEST_F(WorldSelectorTest, PlayWithNoWorldsGoesStraightToCreatingOne) {
  WorldSelector* s = MakeSelector();
  s->MenuPlay();
  // Exactly one page is opened; the empty list is not shown first.
  EXPECT_THAT(units, ::testing::ElementsAre(WorldSelector::kWorldSettingsUnit));
  // No selected world is what marks the page as creating, with the random and create buttons
  // shown, instead of editing, with save and delete.
  EXPECT_FALSE(WorldSelector::SelectedWorld);
  EXPECT_EQ(name.text, "new world");
  auto typed = WorldSelector::ParseSeed(seed.text);
  ASSERT_TRUE(typed);
  // The proposal always has six digits, from 100000 up to 999998.
  EXPECT_GE(*typed, 100000);
  EXPECT_LT(*typed, 999999);
  EXPECT_TRUE(seed.interactable);
  EXPECT_EQ(Buttons(*s), (std::vector<bool>{true, true, false, false}));
  EXPECT_TRUE(s->freeNewWorld->activeSelf());
  EXPECT_FALSE(s->adNewWorld->activeSelf());
}

TEST_F(WorldSelectorTest, RandomSeedsDoNotRepeatWithTheSharedGenerator) {
  // The shared generator starts in the same state on every launch (and planets reseed it), so
  // proposals drawn from it would give every new player the same planets.
  WorldSelector* s = MakeSelector();
  std::set<std::string> proposals;
  for (int i = 0; i < 20; ++i) {
    // Resetting the shared generator before each draw would make the 20 proposals equal if they
    // came from it, leaving one entry in the set.
    Random::InitState(77);
    s->RandomizeSeed();
    ASSERT_EQ(seed.text.size(), 6u) << seed.text;
    proposals.insert(seed.text);
  }
  // Leaves room for a few chance repeats among the 20 draws, so the test does not depend on luck.
  EXPECT_GT(proposals.size(), 15u);
}

TEST_F(WorldSelectorTest, DefaultNameCountsTheWorlds) {
  WorldSelector* s = MakeSelector();
  const std::string ids[] = {kIdA, kIdB, kIdC};
  // The number is the count of worlds already there, not the count after creating: with one world
  // the name has no number, with two it is "new world (2)". The records are all named "w", so the
  // count can't come from their names.
  const char* expected[] = {"new world", "new world (2)", "new world (3)"};
  for (int i = 0; i < 3; ++i) {
    const std::string record = Record(ids[i], 1, 0, "w");
    MakeFolder(ids[i], &record);
    s->CreateWorldMenu();
    EXPECT_EQ(name.text, expected[i]);
  }
  Localization::SetLanguage("ru");  // in the player's language
  s->CreateWorldMenu();
  EXPECT_EQ(name.text, "новый мир (3)");
  // The language is static, so it is set back for the tests that expect English texts.
  Localization::SetLanguage("en");
}

TEST_F(WorldSelectorTest, FurtherWorldsCostARewardedAdWhenOneIsReady) {
  WorldSelector* s = MakeSelector();
  bool adReady = true;
  std::function<void()> reward;
  WorldSelector::hooks().canShowRewarded = [&] { return adReady; };
  // Keeps the callback instead of running it, so the test decides when the ad has been watched.
  WorldSelector::hooks().showRewarded = [&](std::function<void()> r) { reward = std::move(r); };

  s->LoadWorldsList();  // no world yet: the first is free even with an ad ready
  EXPECT_TRUE(s->freeNewWorld->activeSelf());
  EXPECT_FALSE(s->adNewWorld->activeSelf());

  const std::string record = Record(kIdA, 1, 0, "w");
  MakeFolder(kIdA, &record);
  s->MenuPlay();
  EXPECT_THAT(units, ::testing::ElementsAre(WorldSelector::kWorldListUnit));
  EXPECT_FALSE(s->freeNewWorld->activeSelf());
  EXPECT_TRUE(s->adNewWorld->activeSelf());

  s->AdCreateWorldMenu();
  ASSERT_TRUE(reward);
  // The one page is the list opened by MenuPlay; asking for the ad must not open the settings page
  // yet.
  EXPECT_EQ(units.size(), 1u);  // nothing opens before the reward
  reward();
  EXPECT_EQ(units.back(), WorldSelector::kWorldSettingsUnit);
  EXPECT_EQ(name.text, "new world");

  adReady = false;
  reward = nullptr;
  s->AdCreateWorldMenu();
  // With no ad ready, none is asked for, so the callback stays empty.
  EXPECT_FALSE(reward);
  // The buttons are chosen again on each load of the list. When no ad can be shown the free button
  // returns, so a player with a world is not kept from making another.
  s->LoadWorldsList();
  EXPECT_TRUE(s->freeNewWorld->activeSelf());
  EXPECT_FALSE(s->adNewWorld->activeSelf());
}

TEST_F(WorldSelectorTest, EditModeRenamesButNeverReseeds) {
  WorldSelector* s = MakeSelector();
  const std::string record = Record(kIdA, 424242, 3, "Home");
  MakeFolder(kIdA, &record);
  // Selecting a world switches the page to editing. The seed is shown but locked, because the
  // world was created from it.
  s->OpenWorldMenu(kIdA);
  EXPECT_EQ(units.back(), WorldSelector::kWorldSettingsUnit);
  ASSERT_TRUE(WorldSelector::SelectedWorld);
  EXPECT_EQ(name.text, "Home");
  EXPECT_EQ(seed.text, "424242");
  EXPECT_FALSE(seed.interactable);
  EXPECT_EQ(Buttons(*s), (std::vector<bool>{false, false, true, true}));

  name.text = "";
  // An empty name leaves the record byte for byte as it was and shows the toast for three seconds.
  s->SaveWorldSettings();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0], std::make_pair(std::string("Name the world"), 3.0f));
  EXPECT_EQ(ReadFile(Worlds() / kIdA / "config.txt"), record);

  name.text = "New home";
  s->SaveWorldSettings();
  // Just the name changes; the seed and the playtime of 3 must be carried over from the selected
  // world.
  EXPECT_EQ(ReadFile(Worlds() / kIdA / "config.txt"), Record(kIdA, 424242, 3, "New home"));
  EXPECT_EQ(units.back(), WorldSelector::kWorldListUnit);

  // Takes no id and deletes the selected world, so saving the settings above must leave that
  // selection usable.
  s->DeleteWorld();
  EXPECT_FALSE(fs::exists(Worlds() / kIdA));
  EXPECT_EQ(units.back(), WorldSelector::kWorldListUnit);
}

TEST_F(WorldSelectorTest, CreatingAWorldChecksTheInputsAndEntersIt) {
  WorldSelector* s = MakeSelector();
  s->CreateWorldMenu();
  struct Case {
    const char* name;
    const char* seed;
    const char* toast;  // nullptr: the world is created
    int32_t created = 0;
  };
  // The two seed messages differ: a whole number that doesn't fit 32 bits, such as -2147483649, is
  // too large, while "0x10" and "abc" are not numbers. ParseSeed gives no value for either kind,
  // so the menu has to tell them apart itself.
  const Case cases[] = {
      {"", "123", "Name the world"},
      {"   ", "123", "Name the world"},
      {"W", "", "Seed must be a number"},
      {"W", "abc", "Seed must be a number"},
      {"W", "99999999999", "The seed is too large"},
      {"W", "-2147483649", "The seed is too large"},
      {"W", "0x10", "Seed must be a number"},
      {"W", " 12 ", nullptr, 12},
      {"W", "-5", nullptr, -5},
      {"W", "+7", nullptr, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.seed);
    toasts.clear();
    // Cleared so that a world selected by an earlier case can't satisfy the checks. Worlds and
    // loading starts add up over the loop and are compared with their counts before the call.
    WorldSelector::SelectedWorld.reset();
    const int startsBefore = loadingStarts;
    const size_t worldsBefore = WorldSelector::GetWorldList().size();
    name.text = c.name;
    seed.text = c.seed;
    s->CreateNewWorld();
    if (c.toast) {
      ASSERT_EQ(toasts.size(), 1u);
      // Searching from position 0 tests that the toast starts with the expected text; more may
      // follow.
      EXPECT_EQ(toasts[0].first.rfind(c.toast, 0), 0u) << toasts[0].first;
      // The field at fault is marked, the other one not.
      EXPECT_EQ(name.marked, WorldSelector::CleanName(c.name).empty());
      // Exactly one field is marked. The case before {"W", ""} marks the name, so that mark has to
      // be gone again when the seed is at fault.
      EXPECT_EQ(seed.marked, !name.marked);
      EXPECT_EQ(toasts[0].second, 3.0f);
      EXPECT_EQ(WorldSelector::GetWorldList().size(), worldsBefore);
      EXPECT_EQ(loadingStarts, startsBefore);
    } else {
      EXPECT_TRUE(toasts.empty());
      EXPECT_EQ(WorldSelector::GetWorldList().size(), worldsBefore + 1);
      ASSERT_TRUE(WorldSelector::SelectedWorld);
      EXPECT_EQ(WorldSelector::SelectedWorld->Seed, c.created);
      EXPECT_EQ(loadingStarts, startsBefore + 1);
    }
  }
}

TEST_F(WorldSelectorTest, ToastsAreLocalized) {
  Localization::SetLanguage("ru");
  WorldSelector* s = MakeSelector();
  // Both fields are empty, yet a single toast about the name is expected: the name is checked
  // before the seed and the first fault ends the attempt.
  s->CreateNewWorld();  // empty name
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].first, "Назовите мир");
}

TEST_F(WorldSelectorTest, ADamagedWorldCanBeDeletedButNotPlayedOrRenamed) {
  WorldSelector* s = MakeSelector();
  const std::string broken = R"({"Seed":)";
  MakeFolder(kIdA, &broken);
  auto list = WorldSelector::GetWorldList();
  ASSERT_EQ(list.size(), 1u);
  ASSERT_TRUE(list[0].damaged);

  s->PlayWorld(list[0]);
  EXPECT_EQ(loadingStarts, 0);
  // The refusal comes before the world is selected, so nothing later can take it for the world
  // being played.
  EXPECT_FALSE(WorldSelector::SelectedWorld);
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].first, "Damaged world");

  s->OpenWorldMenu(kIdA);
  ASSERT_TRUE(WorldSelector::SelectedWorld);
  // Opening a damaged world does select it, because deletion works on the selection, but delete is
  // the one button offered.
  EXPECT_EQ(Buttons(*s), (std::vector<bool>{false, false, false, true}));
  name.text = "Rescued";
  // Called although the save button is hidden: the method itself must refuse, not rely on the
  // button. The playtime update below is held to the same rule, as either would replace the broken
  // record with a fresh one.
  s->SaveWorldSettings();
  EXPECT_EQ(ReadFile(Worlds() / kIdA / "config.txt"), broken);
  WorldSelector::AddPlaytimeMinute();
  EXPECT_EQ(ReadFile(Worlds() / kIdA / "config.txt"), broken);

  s->DeleteWorld();
  EXPECT_FALSE(fs::exists(Worlds() / kIdA));
}

TEST_F(WorldSelectorTest, TheListShowsOneEntryPerWorld) {
  // The template has the component but no labels, so loading an entry must work with both label
  // fields unset.
  Templates::Register("WorldEntryTest", [](GameObject& root) {
    root.AddComponent<WorldInfoDisplay>();
  });
  WorldSelector* s = MakeSelector();
  s->contentPanel = GameObject::Create("content");
  s->entryTemplate = Templates::Get("WorldEntryTest");
  const std::string a = Record(kIdA, 1, 75, "A");
  const std::string b = Record(kIdB, 2, 0, "B");
  MakeFolder(kIdA, &a);
  MakeFolder(kIdB, &b);

  // B was played last (its save is the newest file), so it comes first.
  const auto now = fs::file_time_type::clock::now();
  // Times are set by hand, since files written moments apart may get equal ones. A's newest file
  // is 2 hours old and B's is its save, 1 hour old, so B leads. Going by config.txt alone, 2
  // against 3 hours, would put A first.
  fs::last_write_time(Worlds() / kIdA / "config.txt", now - std::chrono::hours(2));
  fs::last_write_time(Worlds() / kIdB / "config.txt", now - std::chrono::hours(3));
  WriteFile(Worlds() / kIdB / "worlddata.txt", "{}");
  fs::last_write_time(Worlds() / kIdB / "worlddata.txt", now - std::chrono::hours(1));

  s->LoadWorldsList();
  s->LoadWorldsList();  // the old entries go at the end of the frame
  // Destroyed entries stay among the children until the frame ends. Counting before this frame
  // would also find those of the first load.
  RunFrames(1);
  const auto& entries = s->contentPanel->transform().children();
  ASSERT_EQ(entries.size(), 2u);
  std::vector<std::string> shown;
  for (Transform* e : entries) shown.push_back(e->gameObject().GetComponent<WorldInfoDisplay>()->worldInfo.FolderId);
  EXPECT_EQ(shown, (std::vector<std::string>{kIdB, kIdA}));
  // Renamed (its record rewritten) just now, A leads.
  fs::last_write_time(Worlds() / kIdA / "config.txt", now);
  s->LoadWorldsList();
  RunFrames(1);
  EXPECT_EQ(s->contentPanel->transform().children().front()->gameObject().GetComponent<WorldInfoDisplay>()->worldInfo.FolderId, kIdA);

  // Selecting and playing an entry go through the live selector.
  auto* display = entries[0]->gameObject().GetComponent<WorldInfoDisplay>();
  display->Play();
  EXPECT_EQ(loadingStarts, 1);
  // Compared with the entry's own record and not with a fixed id, so the check holds for whichever
  // world stands there after the reordering.
  EXPECT_EQ(WorldSelector::SelectedWorld->FolderId, display->worldInfo.FolderId);
  display->Select();
  EXPECT_EQ(units.back(), WorldSelector::kWorldSettingsUnit);
  EXPECT_EQ(name.text, display->worldInfo.WorldName);
}

TEST_F(WorldSelectorTest, EntryLabelsShowNameAndPlaytime) {
  test::FakeField label, time;
  label.text = "template name";
  time.text = "template time";
  GameObject* go = GameObject::Create("entry");
  auto* d = go->AddComponent<WorldInfoDisplay>();
  d->worldName = &label;
  d->worldPlaytime = &time;
  d->Load(WorldSelector::Config{kIdA, 1, 0, ""});  // no name: the template's texts stay
  EXPECT_EQ(label.text, "template name");
  EXPECT_EQ(time.text, "template time");
  d->Load(WorldSelector::Config{kIdA, 1, 605, "Ice"});
  EXPECT_EQ(label.text, "Ice");
  EXPECT_EQ(time.text, "10:05");
  // This record has no name either, so damage must be looked at before the rule that a nameless
  // record leaves the texts alone. The time is emptied, as the playtime of an unreadable record is
  // not known.
  WorldSelector::Config damaged{kIdB, 0, 0, ""};
  damaged.damaged = true;
  d->Load(damaged);
  EXPECT_EQ(label.text, "Damaged world");
  EXPECT_EQ(time.text, "");
}

TEST_F(WorldSelectorTest, TheNewestSelectorReplacesTheOlderOne) {
  WorldSelector* first = MakeSelector();
  // The raw pointer dangles once the first object is destroyed; the Ref turns false then and can
  // still be tested.
  Ref<GameObject> firstObject = &first->gameObject();
  EXPECT_EQ(WorldSelector::Instance, first);
  EXPECT_TRUE(fs::is_directory(Worlds()));
  WorldSelector* second = MakeSelector();
  // The newer selector takes over at once, while the older object lives on until the end of the
  // frame.
  EXPECT_EQ(WorldSelector::Instance, second);
  RunFrames(1);
  EXPECT_FALSE(firstObject);
  // Checked again after the old object is gone: its cleanup must not clear the pointer that now
  // belongs to the newer selector.
  EXPECT_EQ(WorldSelector::Instance, second);
}

TEST_F(WorldSelectorTest, PlaytimeCountsMinutesOfGameTime) {
  auto created = WorldSelector::CreateWorld("W", 1);
  ASSERT_TRUE(created);
  // The coroutine takes the world from this static, so it is set before the counting starts.
  WorldSelector::SelectedWorld = created;
  GameObject* view = GameObject::Create("planet view");
  auto* host = view->AddComponent<Component>();
  host->StartCoroutine(WorldSelector::CountPlaytime());
  // 239 frames of 0.25 s are 59.75 s, just short of a minute. Two more make 60.25 s, which passes
  // the mark without depending on what happens at exactly 60.
  RunFrames(239, 0.25);  // 59.75 s
  EXPECT_EQ(WorldSelector::GetConfigByFolderId(created->FolderId)->Playtime, 0);
  RunFrames(2, 0.25);
  EXPECT_EQ(WorldSelector::GetConfigByFolderId(created->FolderId)->Playtime, 1);
  // The selected world in memory must follow the record; otherwise a later save of its settings
  // would write the old playtime back.
  EXPECT_EQ(WorldSelector::SelectedWorld->Playtime, 1);

  Time::SetTimeScale(0);  // paused: nothing counts
  // 100 s of frames, well over a minute, but a time scale of 0 adds no game time.
  RunFrames(400, 0.25);
  EXPECT_EQ(WorldSelector::SelectedWorld->Playtime, 1);
  Time::SetTimeScale(1);

  // A world deleted meanwhile is not written back.
  WorldSelector::DeleteWorld(created->FolderId);
  // Another 60.25 s of game time, enough for a minute to fall due after the deletion. Counting it
  // must not bring the folder back.
  RunFrames(241, 0.25);
  EXPECT_FALSE(fs::exists(Worlds() / created->FolderId));
}

}  // namespace
}  // namespace sv
