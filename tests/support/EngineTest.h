#pragma once

#include <gtest/gtest.h>

#include "platform/time/FrameLoop.h"

namespace sv {

// A clean engine for each test: no objects, routines, scenes or phase hooks; clock at zero.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { FrameLoop::Reset(); }
  void TearDown() override { FrameLoop::Reset(); }
  // Runs frames with a fixed frame time, as the tests' clock always does.
  static void RunFrames(int count, double frameSeconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) FrameLoop::RunFrame(frameSeconds);
  }
};

}  // namespace sv
