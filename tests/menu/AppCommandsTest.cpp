/*
 * Runs command-line requests in process against the menu fixture's own data folder. Each test
 * fills an AppCommandOptions, passes it through RunCommand and reads the exit code and the two
 * captured streams. Creating and listing worlds finish with a code, while a play request returns
 * none and takes effect when the menu scene is next loaded.
 */
#include "scenes/AppCommands.h"

#include <sstream>

#include "MenuSceneFixture.h"
#include "loading/GameplayLoading.h"
#include "platform/storage/Guid.h"

namespace sv::test {
namespace {

using AppCommandsTest = MenuSceneTest;

// An empty code means the app should go on and start, as after a play request; a number is the
// exit code to finish with.
struct Output {
  std::optional<int> code;
  std::string out, err;
};

Output RunCommand(const AppCommandOptions& o) {
  std::ostringstream out, err;
  Output r;
  r.code = AppCommands::Run(o, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

std::string Repeat(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// The "given" flags are set apart from the texts, so an empty name or seed still counts as an
// option that was passed and gets refused. Without a seed the flag stays false and a random one is
// drawn.
AppCommandOptions NewWorld(const std::string& name, std::optional<std::string> seed) {
  AppCommandOptions o;
  o.newWorld = name;
  o.newWorldGiven = true;
  if (seed) {
    o.seed = *seed;
    o.seedGiven = true;
  }
  return o;
}

TEST_F(AppCommandsTest, NewWorldsAreListedOneTabSeparatedLineEach) {
  Output made = RunCommand(NewWorld("Home\tbase", "-42"));
  ASSERT_EQ(made.code, 0) << made.err;
  // 36 characters of folder ID plus the newline.
  ASSERT_EQ(made.out.size(), 37u);
  const std::string id = made.out.substr(0, 36);
  EXPECT_TRUE(Guid::IsGuid(id));
  EXPECT_EQ(made.out.back(), '\n');
  auto world = WorldSelector::GetConfigByFolderId(id);
  ASSERT_TRUE(world);
  EXPECT_EQ(world->Seed, -42);
  EXPECT_EQ(world->WorldName, "Home\tbase");
  // A stored playtime other than zero shows that the listing reads it from the world's config.
  world->Playtime = 75;
  WorldSelector::UpdateConfig(*world);

  Output random = RunCommand(NewWorld("Second", std::nullopt));
  ASSERT_EQ(random.code, 0);
  const auto second = WorldSelector::GetConfigByFolderId(random.out.substr(0, 36));
  ASSERT_TRUE(second);
  EXPECT_GE(second->Seed, 100000);
  EXPECT_LT(second->Seed, 999999);

  AppCommandOptions list;
  list.listWorlds = true;
  Output listed = RunCommand(list);
  EXPECT_EQ(listed.code, 0);
  std::vector<std::string> lines;
  std::istringstream in(listed.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  // The tab inside the name would make a fifth column.
  const std::string first = id + "\t-42\t75\tHome base";
  const std::string other = second->FolderId + "\t" + std::to_string(second->Seed) + "\t0\tSecond";
  // The listing order is left open, so either order passes.
  EXPECT_TRUE((lines[0] == first && lines[1] == other) || (lines[1] == first && lines[0] == other))
      << listed.out;
}

TEST_F(AppCommandsTest, RefusedRequestsSayWhyAndExitWithTwo) {
  // Well formed but belonging to no world, so it gets past the format check and fails at the
  // lookup.
  const std::string unknownId = Guid::NewText();
  struct Case {
    AppCommandOptions options;
    std::string message;
  };
  AppCommandOptions playNotGuid, playUnknown, both, seedAlone;
  playNotGuid.play = "../../etc";
  playUnknown.play = unknownId;
  both.listWorlds = true;
  // The ID is unknown as well, yet the message expected below is the one about conflicting
  // options.
  both.play = unknownId;
  seedAlone.seed = "5";
  seedAlone.seedGiven = true;
  const Case cases[] = {
      {NewWorld("Mars", "abc"), "Not a seed: \"abc\""},
      {NewWorld("Mars", "99999999999"), "Not a seed"},
      {NewWorld("Mars", ""), "Not a seed"},
      {NewWorld("", "5"), "A world needs a name"},
      {NewWorld("   ", "5"), "A world needs a name"},
      {NewWorld(std::string(33, 'x'), "5"), "A world name has at most 32 characters"},
      // Characters, not bytes: 17 Cyrillic letters are 34 bytes and fine, 33 are not.
      {NewWorld(Repeat("\u0436", 33), "5"), "at most 32"},
      {playNotGuid, "Not a world folder ID: \"../../etc\""},
      {playUnknown, "No readable world with folder ID " + unknownId},
      {both, "Choose one of"},
      {seedAlone, "--seed goes with --new-world"},
  };
  for (const Case& c : cases) {
    Output r = RunCommand(c.options);
    EXPECT_EQ(r.code, AppCommands::kUsageError) << c.message;
    // Matching a part of the text lets the table hold shortened messages.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
  // No refused request may leave a world behind, not even one with a valid name and a bad seed.
  EXPECT_TRUE(WorldSelector::GetWorldList().empty());
}

TEST_F(AppCommandsTest, PlayEntersTheWorldThroughTheLoadingSequence) {
  auto world = WorldSelector::CreateWorld("Verdant camp", 123456);
  ASSERT_TRUE(world);
  // Without options the game starts in the menu and stays there.
  LoadMenu();
  RunFrames(2);
  EXPECT_FALSE(Loading::IsLoading);

  AppCommandOptions play;
  play.play = world->FolderId;
  // No exit code: the request is only remembered here, and the menu load that follows acts on it.
  EXPECT_EQ(RunCommand(play).code, std::nullopt);
  LoadMenu();
  RunFrames(2);
  EXPECT_TRUE(Loading::IsLoading);
  ASSERT_TRUE(WorldSelector::SelectedWorld);
  EXPECT_EQ(WorldSelector::SelectedWorld->FolderId, world->FolderId);
}

}  // namespace
}  // namespace sv::test
