/*
 * Checks the preferences store, a process-wide set of values kept as text, taken from the file
 * named by UseFile and written back by Save. Each test has its own file in a temporary folder, and
 * naming the same file again drops what is in memory, as a restart would. Number getters parse the
 * stored text and return the fallback if it does not fit as a whole. An unreadable file is set
 * aside under another name, and the store goes on with defaults.
 */
#include "platform/storage/Prefs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/log/Log.h"
#include "platform/storage/TempFolder.h"

namespace sv {
namespace {

namespace fs = std::filesystem;

// A missing file gives a marker text, so a comparison fails with a readable message.
std::string Read(const fs::path& p) {
  return Files::ReadAllText(p).value_or("<missing>");
}
void Write(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::UseFile(file); }
  // The store outlives the fixture, so it is pointed away from the file before dir removes the
  // folder.
  void TearDown() override { Prefs::UseFile({}); }
  // Declared before file, which is built from it.
  test::TempFolder dir;
  fs::path file = dir / "config" / "prefs.json";
};

TEST_F(PrefsTest, ValuesSurviveARestart) {
  EXPECT_FALSE(Prefs::HasKey("settings"));
  EXPECT_EQ(Prefs::GetString("settings", "none"), "none");
  Prefs::SetString("settings", R"({"sensitivity":0.5})");
  Prefs::SetInt("count", -12);
  Prefs::SetFloat("scale", 0.1f);
  Prefs::SetString("gone", "x");
  Prefs::DeleteKey("gone");
  ASSERT_TRUE(Prefs::Save());  // creates the missing config folder
  // Keys come out sorted, not in the order they were set, and numbers are stored as text. The
  // deleted key leaves no trace.
  EXPECT_EQ(Read(file), R"({"count":"-12","scale":"0.1","settings":"{\"sensitivity\":0.5}"})");

  Prefs::UseFile(file);  // as a new run of the app
  EXPECT_TRUE(Prefs::HasKey("settings"));
  EXPECT_EQ(Prefs::GetString("settings"), R"({"sensitivity":0.5})");
  EXPECT_EQ(Prefs::GetInt("count"), -12);
  EXPECT_EQ(Prefs::GetFloat("scale"), 0.1f);
  EXPECT_FALSE(Prefs::HasKey("gone"));
}

TEST_F(PrefsTest, NumbersThatDoNotReadGiveTheFallback) {
  Prefs::SetString("a", "12abc");
  Prefs::SetString("b", "");
  // Too large for a 32-bit int: it gives the fallback, not a cut-off number. In the same way
  // "12abc" is not read as 12.
  Prefs::SetString("c", "99999999999");
  EXPECT_EQ(Prefs::GetInt("a", 5), 5);
  EXPECT_EQ(Prefs::GetInt("b", 5), 5);
  EXPECT_EQ(Prefs::GetInt("c", 5), 5);
  EXPECT_EQ(Prefs::GetInt("missing", 5), 5);
  EXPECT_EQ(Prefs::GetFloat("a", 2.5f), 2.5f);
  Prefs::SetString("d", "1.5");
  EXPECT_EQ(Prefs::GetFloat("d"), 1.5f);
}

TEST_F(PrefsTest, UnsavedChangesAreNotWritten) {
  Prefs::SetString("k", "v");
  // Naming the file again discards the unsaved value, so the Save below has no change to write and
  // creates no file.
  Prefs::UseFile(file);
  EXPECT_FALSE(Prefs::HasKey("k"));
  EXPECT_TRUE(Prefs::Save());  // nothing to write
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(PrefsTest, UnreadableFileIsKeptAsideAndDefaultsAreUsed) {
  fs::create_directories(file.parent_path());
  // The first text is cut off, the second is valid JSON but not an object; both count as
  // unreadable.
  const char* bad[] = {R"({"settings": "half)", R"(["not", "an", "object"])"};
  const fs::path aside1 = dir / "config" / "prefs.json.corrupt";
  const fs::path aside2 = dir / "config" / "prefs.json.corrupt.2";

  Write(file, bad[0]);
  {
    // Two reads follow but a single log line is expected, so the problem is reported once and not
    // on every access.
    LogCapture log;
    Prefs::UseFile(file);
    EXPECT_EQ(Prefs::GetString("settings", "default"), "default");
    EXPECT_EQ(Prefs::GetString("other", "d2"), "d2");
    EXPECT_EQ(log.Count(file.string()), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
  }
  EXPECT_EQ(Read(aside1), bad[0]);
  Prefs::SetString("settings", "fresh");
  ASSERT_TRUE(Prefs::Save());
  // The save creates a new file under the usual name and leaves the damaged one beside it
  // untouched.
  EXPECT_EQ(Read(file), R"({"settings":"fresh"})");
  EXPECT_EQ(Read(aside1), bad[0]);

  // A second bad file does not replace the first one set aside.
  Write(file, bad[1]);
  Prefs::UseFile(file);
  EXPECT_FALSE(Prefs::HasKey("settings"));
  EXPECT_EQ(Read(aside1), bad[0]);
  // ".corrupt" is already taken, so the second file gets a numbered name.
  EXPECT_EQ(Read(aside2), bad[1]);
}

TEST_F(PrefsTest, HandEditedScalarsReadAsText) {
  fs::create_directories(file.parent_path());
  // SetUp named this file before it existed, and its values are still found below. So loading
  // waits for the first access and does not happen in UseFile.
  Write(file, R"({"version":"1.2","volume":3,"flag":true,"nested":{"a":1},"none":null})");
  EXPECT_EQ(Prefs::GetString("version"), "1.2");
  EXPECT_EQ(Prefs::GetInt("volume"), 3);
  EXPECT_EQ(Prefs::GetString("flag"), "true");
  // An object or null has no text form here, so its key counts as absent.
  EXPECT_FALSE(Prefs::HasKey("nested"));
  EXPECT_FALSE(Prefs::HasKey("none"));
}

TEST_F(PrefsTest, SaveFailureIsReportedAndValuesKept) {
  fs::create_directories(file.parent_path());
  Write(dir / "config" / "blocker", "");  // a file where the folder should be
  Prefs::UseFile(dir / "config" / "blocker" / "prefs.json");
  Prefs::SetString("k", "v");
  LogCapture log;
  FileResult r = Prefs::Save();
  EXPECT_FALSE(r);
  EXPECT_TRUE(log.Contains("blocker"));
  // A failed save does not clear the memory, so the running program keeps its settings.
  EXPECT_EQ(Prefs::GetString("k"), "v");
}

}  // namespace
}  // namespace sv
