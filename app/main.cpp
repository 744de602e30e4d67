// Starvane: command line, backend choice and the frame loop.
#include <CLI/CLI.hpp>

#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "scenes/GameplayScene.h"
#include "scenes/ShowcaseScene.h"

int main(int argc, char** argv) {
  CLI::App cli{"Starvane: a low-poly star system to explore, mine and build on"};
  sv::AppOptions o;
  cli.add_flag("--headless", o.headless, "Run the real game with no window and no sound");
  cli.add_option("--frames", o.frames, "Run this many frames, then quit")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--bench-frames", o.benchFrames,
                 "Render this many frames as fast as possible and print frame-time statistics")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--script", o.script, "Replay timed input from this file")
      ->check(CLI::ExistingFile);
  cli.add_option("--screenshot-dir", o.screenshotDir, "Folder for screenshots (F12, scripts)");
  cli.add_option("--width", o.width, "Window width")->check(CLI::Range(64, 16384));
  cli.add_option("--height", o.height, "Window height")->check(CLI::Range(64, 16384));
  cli.add_option("--scene", o.scene, "Start this registered scene (for example: showcase)");
  cli.add_flag("--gles", o.gles, "Use an OpenGL ES 3.0 context, as phones do");
  CLI11_PARSE(cli, argc, argv);

  sv::RegisterShowcaseScene();
  sv::RegisterGameplayScene();  // replaces the menu's stand-in "gameplay"
  if (o.scene.empty()) o.scene = sv::SceneManager::HasScene("menu") ? "menu" : "showcase";
  return sv::App::Run(o);
}
