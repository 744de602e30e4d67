#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/log/Log.h"

// Tests keep the log off stderr unless SV_TEST_LOG=1; LogCapture still sees every line.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* show = std::getenv("SV_TEST_LOG");
  sv::Log::SetEcho(show && show[0] == '1');
  return RUN_ALL_TESTS();
}
