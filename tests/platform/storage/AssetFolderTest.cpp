/*
 * Checks how the asset folder is chosen from the place of the executable. CandidatesFor turns an
 * override and a layout into a list of folders, and FirstUsable returns the one that really holds
 * the assets, or an empty path. The fixture puts an installed prefix and a build tree into one
 * temporary folder, both with usable assets, so picking the wrong one shows. The last test looks
 * at the folder this test program itself uses.
 */
#include "platform/storage/AssetFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/storage/TempFolder.h"

namespace sv {
namespace {

namespace fs = std::filesystem;

// items.json is what makes a folder count as the assets; a test below removes it and the folder is
// no longer accepted.
void MakeAssets(const fs::path& folder) {
  fs::create_directories(folder);
  std::ofstream(folder / "items.json") << "[]";
}

// An installed prefix and a build tree side by side, each with its own assets.
struct Layouts : ::testing::Test {
  // Has to stay the first member: members are initialised in the order of declaration, and the
  // paths below are built from it.
  test::TempFolder tmp;
  fs::path prefix = tmp / "usr";
  fs::path installedAssets = prefix / "share/games/starvane/assets";
  fs::path build = tmp / "src/build";
  fs::path sourceAssets = tmp / "src/assets";
  void SetUp() override {
    MakeAssets(installedAssets);
    MakeAssets(sourceAssets);
    fs::create_directories(prefix / "games");
    fs::create_directories(build / "bench");
  }
  // The second value is relative to the executable's folder: from prefix/games,
  // "../share/games/starvane/assets" leads to installedAssets.
  AssetFolder::Layout From(const fs::path& executable) const {
    return {executable, "../share/games/starvane/assets", build, sourceAssets};
  }
};

TEST_F(Layouts, EachWayOfRunningFindsItsOwnAssets) {
  struct Case {
    const char* what;
    fs::path executable;
    fs::path found;
  };
  // The executables are never created; their paths alone decide. A known location outside both
  // trees finds nothing, while an unknown one still gets the source assets.
  const Case cases[] = {
      {"installed", prefix / "games/starvane", installedAssets},
      {"build tree", build / "starvane", sourceAssets},
      {"deeper in the build tree", build / "bench/bench_planet", sourceAssets},
      {"location unknown", fs::path(), sourceAssets},
      // A copy elsewhere never borrows a checkout's content.
      {"stray copy", tmp / "elsewhere/starvane", fs::path()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AssetFolder::FirstUsable(AssetFolder::CandidatesFor({}, From(c.executable))),
              c.found);
  }
}

TEST_F(Layouts, AnOverrideIsTheOnlyPlaceLooked) {
  const fs::path mine = tmp / "mine";
  MakeAssets(mine);
  EXPECT_EQ(AssetFolder::FirstUsable(AssetFolder::CandidatesFor(mine, From(build / "starvane"))),
            mine);
  // A wrong override is an error, not a silent fall back to the build tree's assets.
  const auto wrong = AssetFolder::CandidatesFor(tmp / "typo", From(build / "starvane"));
  EXPECT_EQ(AssetFolder::FirstUsable(wrong), fs::path());
  // The exact text shows that the override was the sole candidate; a second folder would appear in
  // it too.
  EXPECT_EQ(AssetFolder::Describe(wrong), "'" + (tmp / "typo").string() + "'");
}

TEST_F(Layouts, AFolderWithoutTheCatalogueIsNotTheAssets) {
  // The source assets remain usable here, so the empty result shows that an installed executable
  // does not turn to them.
  fs::remove(installedAssets / "items.json");
  const auto candidates = AssetFolder::CandidatesFor({}, From(prefix / "games/starvane"));
  EXPECT_EQ(AssetFolder::FirstUsable(candidates), fs::path());
  EXPECT_EQ(AssetFolder::Describe(candidates), "'" + installedAssets.string() + "'");
}

TEST(AssetFolderTest, TheTestsThemselvesRunFromTheBuildTree) {
  EXPECT_TRUE(AssetFolder::Holds(AssetFolder::Path()));
  // Both sides are put in canonical form, so links or ".." in one spelling do not make equal
  // folders differ.
  EXPECT_EQ(fs::weakly_canonical(AssetFolder::Path()), fs::weakly_canonical(SV_ASSET_DIR));
}

}  // namespace
}  // namespace sv
