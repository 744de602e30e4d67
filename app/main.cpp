// Starvane: command line, backend choice and the frame loop.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/time/FrameLoop.h"

int main(int argc, char** argv) {
  CLI::App app{"Starvane: a low-poly star system to explore, mine and build on"};
  bool headless = false;
  long frames = -1;
  app.add_flag("--headless", headless, "Run the real game with no window and no sound");
  app.add_option("--frames", frames, "Run this many frames, then quit")->check(CLI::NonNegativeNumber);
  std::string dataDir;
  app.add_option("--data-dir", dataDir, "Keep worlds and game data in this folder instead of the default");
  CLI11_PARSE(app, argc, argv);

  if (!dataDir.empty()) sv::DataFolder::SetOverride(dataDir);
  if (auto made = sv::DataFolder::Ensure(); !made) {
    std::fprintf(stderr, "Starvane cannot use its data folder: %s\n", made.error.c_str());
    return 1;
  }

  // Until the window and the scenes are wired in, only the headless loop runs.
  const double frameSeconds = 1.0 / 60.0;
  long n = frames >= 0 ? frames : 1;
  for (long i = 0; i < n; ++i) sv::FrameLoop::RunFrame(frameSeconds);
  sv::FrameLoop::Quit();
  return 0;
}
