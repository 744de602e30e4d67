/*
 * Checks how a frame's time is divided among phases, by spending known amounts of time in scopes
 * and reading what was booked. An inner scope pauses the outer one, so the phases add up to no
 * more than the frame. Scopes on another thread or in a disabled profile book nothing.
 */
#include "platform/time/FrameProfile.h"

#include <chrono>
#include <numeric>
#include <thread>

#include <gtest/gtest.h>

namespace sv {
namespace {

using Clock = std::chrono::steady_clock;

// The figures belong to the last ended frame, so this is useful only after EndFrame.
double Booked(FramePhase phase) {
  return FrameProfile::last()[static_cast<size_t>(phase)];
}

// Spins on a clock that never runs backwards, so at least ms passes but possibly more. The tests
// therefore use bounds, not exact times.
void BusyFor(double ms) {
  const auto until = Clock::now() + std::chrono::duration<double, std::milli>(ms);
  while (Clock::now() < until) {
  }
}

class FrameProfileTest : public ::testing::Test {
 protected:
  void SetUp() override { FrameProfile::SetEnabled(true); }
  // The switch is shared by the whole process and must not stay on for other tests.
  void TearDown() override { FrameProfile::SetEnabled(false); }
};

TEST_F(FrameProfileTest, NestedPhasesAreBookedToThemselvesAndTheFrameAddsUp) {
  const auto start = Clock::now();
  FrameProfile::BeginFrame();
  {
    FrameProfile::Scope scripts(FramePhase::Scripts);
    BusyFor(2);
    {
      // A path search inside a component's Update pauses the script's clock.
      FrameProfile::Scope nav(FramePhase::Navigation);
      BusyFor(3);
    }
    // The script's clock has to resume after the inner scope: 2 + 1 gives the lower bound of 3 ms
    // below.
    BusyFor(1);
  }
  FrameProfile::EndFrame();
  const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

  EXPECT_GE(Booked(FramePhase::Navigation), 3.0);
  EXPECT_GE(Booked(FramePhase::Scripts), 3.0);
  const auto& t = FrameProfile::last();
  const double sum = std::accumulate(t.begin(), t.end(), 0.0);
  // If the navigation time were booked to the scripts as well, the sum would be about 9 ms against
  // a wall time of about 6.
  EXPECT_LE(sum, wall);
  EXPECT_GE(sum, 6.0);
  // Nav's three milliseconds are not also in the script's time.
  EXPECT_LT(Booked(FramePhase::Scripts), sum - 3.0 + 1e-9);
}

TEST_F(FrameProfileTest, OtherThreadsAndADisabledProfileBookNothing) {
  FrameProfile::BeginFrame();
  std::thread worker([] {
    FrameProfile::Scope nav(FramePhase::Navigation);
    BusyFor(3);
  });
  // Joined before EndFrame, so the worker's scope lies wholly within the frame and is ignored
  // because of its thread, not its timing.
  worker.join();
  FrameProfile::EndFrame();
  EXPECT_EQ(Booked(FramePhase::Navigation), 0.0);

  FrameProfile::SetEnabled(false);
  FrameProfile::BeginFrame();
  {
    FrameProfile::Scope physics(FramePhase::Physics);
    BusyFor(1);
  }
  FrameProfile::EndFrame();
  EXPECT_EQ(Booked(FramePhase::Physics), 0.0);
}

}  // namespace
}  // namespace sv
