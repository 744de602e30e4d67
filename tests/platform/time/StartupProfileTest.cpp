/*
 * Runs the static StartupProfile through nested scopes, a worker thread, skipped waits and one
 * counted frame, then parses the report it prints and checks the figures. Printed() is how the
 * numbers are read back, so its sscanf patterns have to match the lines that Print writes. The
 * profile's state outlives a test, which is why the fixture resets it on teardown.
 */
#include "platform/time/StartupProfile.h"

#include <cstdio>
#include <map>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace sv {
namespace {

using Clock = StartupProfile::Clock;

// Spins on the profile's own clock type, so at least this many milliseconds have passed on return.
// The lower bounds checked below rest on that.
void BusyFor(double ms) {
  const auto until = Clock::now() + std::chrono::duration<double, std::milli>(ms);
  while (Clock::now() < until) {
  }
}

struct Report {
  std::map<std::string, double> steps, waits;
  std::map<std::string, long> counts;
  // The -1 defaults show that no total line was parsed, which a zero could not.
  double total = -1;
  long frames = -1;
  int playable = -1;
};

Report Printed() {
  std::FILE* f = std::tmpfile();
  StartupProfile::Print(f);
  std::rewind(f);
  Report r;
  char line[512];
  while (std::fgets(line, sizeof line, f)) {
    double ms = 0;
    long count = 0;
    int used = 0;
    // %n is not counted in sscanf's result, so 2 means both numbers were read. It stores the
    // offset where the name starts; the name is taken from there because it may hold spaces, as
    // "scene build" does.
    if (std::sscanf(line, "startup_step ms=%lf count=%ld name=%n", &ms, &count, &used) == 2) {
      std::string name = std::string(line + used);
      name.pop_back();  // the newline
      r.steps[name] = ms;
      r.counts[name] = count;
    } else if (std::sscanf(line, "startup_wait ms=%lf count=%ld name=%n", &ms, &count, &used) == 2) {
      std::string name = std::string(line + used);
      name.pop_back();
      r.waits[name] = ms;
    } else {
      std::sscanf(line, "startup_total_ms=%lf frames=%ld %*s %*s playable=%d", &r.total, &r.frames,
                  &r.playable);
    }
  }
  std::fclose(f);
  return r;
}

class StartupProfileTest : public ::testing::Test {
 protected:
  void TearDown() override { StartupProfile::Reset(); }
};

TEST_F(StartupProfileTest, OffItTimesNothingAndLeavesNoWaitOut) {
  EXPECT_FALSE(StartupProfile::enabled());
  { StartupProfile::Scope s("window"); }
  EXPECT_FALSE(StartupProfile::SkipWait("fade", 0.5));
  StartupProfile::SetPlayable();
  EXPECT_FALSE(StartupProfile::playable());
}

TEST_F(StartupProfileTest, StepsAreExclusiveAddUpToTheTotalAndWaitsAreListedApart) {
  StartupProfile::Start(Clock::now());
  {
    StartupProfile::Scope scene("scene build");
    BusyFor(2);
    {
      // A planet generated inside the scene build pauses the scene's clock.
      StartupProfile::Scope planet("planet");
      BusyFor(3);
    }
  }
  StartupProfile::FramesBegin();
  for (int i = 0; i < 2; ++i) {
    StartupProfile::Scope planet("planet");
    BusyFor(1);
  }
  // Another thread (the version check) is not the startup's main line.
  std::thread([] { StartupProfile::Scope s("worker"); }).join();
  EXPECT_TRUE(StartupProfile::SkipWait("fade", 0.5));
  EXPECT_TRUE(StartupProfile::SkipWait("fade", 0.25));
  StartupProfile::CountFrame();
  StartupProfile::SetPlayable();

  const Report r = Printed();
  EXPECT_EQ(r.playable, 1);
  EXPECT_EQ(r.frames, 1);
  EXPECT_GE(r.steps.at("scene build"), 2.0);
  // One run of 3 ms inside the scene build and two of 1 ms in the loop: 5 ms over 3 counts.
  EXPECT_GE(r.steps.at("planet"), 5.0);
  EXPECT_EQ(r.counts.at("planet"), 3);
  EXPECT_EQ(r.counts.at("scene build"), 1);
  EXPECT_EQ(r.steps.count("worker"), 0u);
  EXPECT_TRUE(r.steps.count(StartupProfile::kBeforeFrames));
  EXPECT_TRUE(r.steps.count(StartupProfile::kRestOfFrame));
  // Were the nested planet also charged to the scene build, this sum would exceed the total by
  // about 3 ms.
  double sum = 0;
  for (const auto& [name, ms] : r.steps) sum += ms;
  EXPECT_NEAR(sum, r.total, 0.05);  // each line is rounded to 0.01 ms
  // Skipped waits are given in seconds and add up by name: 0.5 + 0.25 s is 750 ms.
  EXPECT_DOUBLE_EQ(r.waits.at("fade"), 750);
}

}  // namespace
}  // namespace sv
