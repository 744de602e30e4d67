// A save must survive the game being killed at any moment and a disk that fills up: the file
// on disk is always one whole save, the one before or the one being written, never a mix,
// never empty. Each case runs the real writing code in child processes that are SIGKILLed
// at random moments; SV_CRASH_KILLS sets how many (the suite's default is 100, the soak run
// does 600).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include "e2e/CrashHarness.h"
#include "platform/storage/Files.h"
#include "e2e/E2eTempFolder.h"

namespace sv {
namespace {

namespace fs = std::filesystem;
using crash::KillReport;

constexpr int kDefaultKills = 100;

bool AtomicWrite(const fs::path& file, const std::string& text) {
  return Files::WriteAllTextAtomic(file, text).ok;
}

std::optional<std::string> PlainRead(const fs::path& file) { return Files::ReadAllText(file); }

// What the game did before atomic writes: truncate, then write. Written in pieces with a
// flush to disk after each, so a kill usually finds the file half written.
bool TruncateAndWrite(const fs::path& file, const std::string& text) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  for (size_t at = 0; ok && at < text.size(); at += 16 * 1024) {
    const size_t n = std::min<size_t>(16 * 1024, text.size() - at);
    ok = ::write(fd, text.data() + at, n) == static_cast<ssize_t>(n) && ::fsync(fd) == 0;
  }
  return ::close(fd) == 0 && ok;
}

void ExpectNeverTorn(const KillReport& r, int kills) {
  EXPECT_EQ(r.kills, kills);
  EXPECT_EQ(r.torn, 0) << r.firstFault;
  // The test proves something only if kills land inside writes, most of the time.
  EXPECT_GE(r.killedMidWrite, kills / 4) << "kills rarely hit a write; the delays are off";
  // Each kill inside a write leaves a temporary file; the next write sweeps them, so at most
  // the last kill's is left.
  EXPECT_LE(r.leftoverTempFiles, 1);
  std::printf("[ kills    ] %d kills, %d inside a write, %d found the new save already whole, "
              "%d torn, %d temporary files left at the end\n",
              r.kills, r.killedMidWrite, r.sawNewState, r.torn, r.leftoverTempFiles);
}

class CrashSafeSave : public ::testing::Test {
 protected:
  test::E2eTempFolder folder;
  fs::path file = folder / "worlddata.txt";
};

TEST_F(CrashSafeSave, AtomicWriteSurvivesKillAtAnyMoment) {
  const int kills = crash::KillCount(kDefaultKills);
  const double perWrite = crash::MeasureWriteSeconds(file, AtomicWrite);
  const KillReport r = crash::RunKillLoop(file, kills, AtomicWrite, PlainRead, perWrite, 20261229);
  ExpectNeverTorn(r, kills);
}

// The same harness finds the fault in a writer that is not atomic, so a clean result above
// means something.
TEST_F(CrashSafeSave, HarnessCatchesTruncatingWriter) {
  const double perWrite = crash::MeasureWriteSeconds(file, TruncateAndWrite);
  const KillReport r = crash::RunKillLoop(file, 40, TruncateAndWrite, PlainRead, perWrite, 7);
  EXPECT_GT(r.torn, 0);
  EXPECT_FALSE(r.firstFault.empty());
}

TEST_F(CrashSafeSave, FullDiskLeavesPreviousSaveAndReportsFailure) {
  const std::string previous = crash::MakeSave(41);
  ASSERT_TRUE(Files::WriteAllTextAtomic(file, previous).ok);
  const std::string next = crash::MakeSave(42);
  ASSERT_GT(next.size(), 8192u);

  // The seam works: a save that fits under the limit goes through.
  const std::string small = R"({"generation":0})";
  const fs::path other = folder / "small.txt";
  const auto fits = crash::WriteWithFileSizeLimit(8192, [&](std::string& error) {
    const FileResult r = Files::WriteAllTextAtomic(other, small);
    error = r.error;
    return r.ok;
  });
  ASSERT_TRUE(fits.childRan);
  EXPECT_TRUE(fits.reportedOk) << fits.error;
  EXPECT_EQ(Files::ReadAllText(other).value_or(""), small);

  const auto full = crash::WriteWithFileSizeLimit(8192, [&](std::string& error) {
    const FileResult r = Files::WriteAllTextAtomic(file, next);
    error = r.error;
    return r.ok;
  });
  ASSERT_TRUE(full.childRan);
  EXPECT_FALSE(full.reportedOk);
  EXPECT_NE(full.error.find(file.string()), std::string::npos) << full.error;
  EXPECT_EQ(Files::ReadAllText(file).value_or(""), previous);
  // A failed write cleans up after itself: only the two saves are in the folder.
  int entries = 0;
  for (const auto& e : fs::directory_iterator(folder.Path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 2);
}

}  // namespace
}  // namespace sv
