// Starvane: command line, backend choice and the frame loop.
#include <CLI/CLI.hpp>

#include <chrono>
#include <iostream>
#include <limits>
#include <optional>

#include "content/ContentDatabase.h"
#include "core/AppVersion.h"
#include "planet/PlanetContent.h"
#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/net/WebRequest.h"
#include "platform/scene/Scene.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/BrowserStorage.h"
#include "platform/storage/DataFolder.h"
#include "platform/time/StartupProfile.h"
#include "scenes/AppCommands.h"
#include "scenes/AppIcon.h"
#include "scenes/GameplaySaveParts.h"
#include "scenes/GameplayScene.h"
#include "scenes/MenuScene.h"
#include "scenes/BuildingsPart.h"
#include "scenes/CraftingPart.h"
#include "scenes/DefenceDrill.h"
#include "scenes/DefencePart.h"
#include "scenes/FlightPart.h"
#include "scenes/MiningPart.h"
#include "scenes/PlanetLabScene.h"
#include "scenes/QuestsPart.h"
#include "scenes/ShowcaseScene.h"
#include "Autopilot.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "inventory/InventoryManager.h"
#include "loading/Loading.h"
#include "persistence/SaveSystem.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneObjects.h"
#include "platform/time/FrameLoop.h"
#include "platform/time/Time.h"
#include "player/Player.h"

// What the page may want to know after each frame: the scene, whether its loading screen
// is up, the game clock, whether the astronaut is on its way somewhere and where the camera
// is (the browser test waits on these instead of guessing times).
EM_JS(void, sv_publish_status, (const char* scene, int loading, double time, int walking,
                                float camX, float camY, float camZ), {
  var frames = Module.svStatus ? Module.svStatus.frames + 1 : 1;
  Module.svStatus = {scene: UTF8ToString(scene), loading: loading != 0, frames: frames,
                     time: time, walking: walking != 0, camera: [camX, camY, camZ]};
});

namespace {
void PublishBrowserStatus() {
  sv::FrameLoop::renderPhase.Subscribe([] {
    const sv::Scene* scene = sv::SceneManager::GetActiveScene();
    const sv::Player* player = sv::Player::Instance;
    const bool walking = player && player->agent && player->agent->hasPath() &&
                         !player->agent->reachedEndOfPath();
    const sv::Camera* camera = sv::Camera::main();
    const sv::Vector3 at = camera ? camera->transform().position() : sv::Vector3{0, 0, 0};
    sv_publish_status(scene ? scene->name().c_str() : "", sv::Loading::IsLoading ? 1 : 0,
                      sv::Time::timeAsDouble(), walking ? 1 : 0, at.x, at.y, at.z);
  });
}
}  // namespace

// For the browser test, which cannot know where the camera has turned by the time its taps
// land: where the nearest active object whose name starts with `prefix` is drawn, as
// fractions of the screen from its top left, in Module.svFound (null when none is in view).
// Measured as `tapon` does: the middle of its renderers' bounds.
EM_JS(void, sv_report_found, (int found, float fx, float fy, float distance), {
  Module.svFound = found ? {x: fx, y: fy, distance: distance} : null;
});

extern "C" EMSCRIPTEN_KEEPALIVE void sv_find_on_screen(const char* prefix) {
  const std::string wanted = prefix ? prefix : "";
  sv::Camera* camera = sv::Camera::main();
  const float w = static_cast<float>(sv::Screen::width()), h = static_cast<float>(sv::Screen::height());
  bool found = false;
  float best = 0, fx = 0, fy = 0;
  for (const auto& go : sv::SceneObjects::All()) {
    if (!camera) break;
    if (go->name.rfind(wanted, 0) != 0 || go->IsDestroyPending() || !go->activeInHierarchy()) continue;
    sv::Vector3 at = go->transform().position();
    std::vector<sv::Renderer*> renderers = go->GetComponentsInChildren<sv::Renderer>();
    if (!renderers.empty()) {
      sv::Bounds b = renderers.front()->bounds();
      for (sv::Renderer* r : renderers) b.Encapsulate(r->bounds());
      at = b.center;
    }
    const sv::Vector3 s = camera->WorldToScreenPoint(at);
    // Off the edges would tap the HUD or nothing; a margin keeps clear of both.
    if (s.z <= 0 || s.x < 0.05f * w || s.x > 0.95f * w || s.y < 0.12f * h || s.y > 0.88f * h) continue;
    if (found && s.z >= best) continue;
    found = true;
    best = s.z;
    fx = s.x / w;
    fy = 1.0f - s.y / h;  // input has its origin at the bottom left, the page at the top left
  }
  sv_report_found(found ? 1 : 0, fx, fy, best);
}

// How many of the item called `name` the inventory holds (0 outside gameplay).
extern "C" EMSCRIPTEN_KEEPALIVE int sv_item_count(const char* name) {
  const sv::InventoryManager* inventory = sv::InventoryManager::Instance;
  if (!inventory || !name) return 0;
  int count = 0;
  for (const auto& stack : inventory->InventoryData)
    if (stack && stack->Data && stack->Data->Name == name) count += stack->Count;
  return count;
}

// The save as the game sees it: saves written, and whether the last one is kept for good
// (in the browser: IndexedDB has confirmed it), in Module.svSave.
EM_JS(void, sv_report_save, (int written, int stored, int failed), {
  Module.svSave = {written: written, stored: stored != 0, failed: failed != 0};
});

extern "C" EMSCRIPTEN_KEEPALIVE void sv_query_save() {
  sv_report_save(sv::SaveSystem::SavesWritten(), sv::SaveSystem::SaveStored() ? 1 : 0,
                 sv::SaveSystem::SaveStoreFailed() ? 1 : 0);
}

// A save now, as the minute's save would make (1 when written).
extern "C" EMSCRIPTEN_KEEPALIVE int sv_save_game() { return sv::SaveSystem::SaveGame() ? 1 : 0; }
#endif

int main(int argc, char** argv) {
  const auto mainBegan = sv::StartupProfile::Clock::now();
  CLI::App cli{"Starvane: a low-poly star system to explore, mine and build on"};
  sv::AppOptions o;
  cli.add_flag("--headless", o.headless, "Run the real game with no window and no sound");
  cli.add_option("--frames", o.frames, "Run this many frames, then quit")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--bench-frames", o.benchFrames,
                 "Render this many frames as fast as possible and print frame-time statistics")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--bench-log", o.benchLog,
                 "With --bench-frames: write one tab-separated line per frame to this file");
  cli.add_option("--script", o.script, "Replay timed input from this file")
      ->check(CLI::ExistingFile);
  cli.add_option("--screenshot-dir", o.screenshotDir, "Folder for screenshots (F12, scripts)");
  cli.add_option("--width", o.width, "Window width")->check(CLI::Range(64, 16384));
  cli.add_option("--height", o.height, "Window height")->check(CLI::Range(64, 16384));
  cli.add_option("--scene", o.scene, "Start this registered scene (for example: showcase)");
  cli.add_flag("--gles", o.gles, "Use an OpenGL ES 3.0 context, as phones do");
  cli.add_flag("--fixed-step", o.fixedStep,
               "Advance the game clock 1/60 s per frame, as headless runs do, so that screenshots "
               "of a scripted run repeat exactly");
  std::string dataDir;
  cli.add_option("--data-dir", dataDir, "Keep worlds and game data in this folder instead of the default");
  std::optional<int32_t> planetHashSeed;
  cli.add_option("--planet-hash", planetHashSeed,
                 "Generate the star system for this world seed and print one hash per planet");
  sv::AppCommandOptions commands;
  cli.add_flag("--list-worlds", commands.listWorlds,
               "Print one line per world: folder id, seed, minutes played, name (tab-separated)");
  cli.add_option("--new-world", commands.newWorld, "Create a world with this name, print its folder id")
      ->each([&commands](const std::string&) { commands.newWorldGiven = true; });
  cli.add_option("--seed", commands.seed, "The seed of --new-world (default: a random one)")
      ->each([&commands](const std::string&) { commands.seedGiven = true; });
  cli.add_option("--play", commands.play, "Enter the world with this folder id");
  cli.add_flag("--bench-startup", o.benchStartup,
               "With --play: enter the world flat out, leaving out the loading screen's designed "
               "pauses and fade, print the time of each step up to the first playable frame, "
               "and quit");
  std::string assetsDir;
  cli.add_option("--assets", assetsDir, "Read the game's content from this folder instead of the installed one");
  std::pair<int, std::string> icon;
  cli.add_option("--render-icon", icon, "Render the game's icon, SIZE pixels square, into the PNG FILE")
      ->type_name("SIZE FILE");
  cli.set_version_flag("--version", std::string("Starvane ") + sv::AppVersion(), "Print the version and exit");
  bool autopilot = false;
  sv::AutopilotOptions pilot;
  cli.add_flag("--autopilot", autopilot,
               "Let the game play the main quests by itself through taps (with --play; the "
               "journey runs of scripts/journey)");
  cli.add_option("--autopilot-stuck", pilot.stuckGameMinutes,
                 "With --autopilot: stop with exit code 4 when no quest is completed in this "
                 "many minutes")
      ->check(CLI::PositiveNumber);
  cli.add_option("--autopilot-until", pilot.stopAfterQuest,
                 "With --autopilot: quit once this quest of the main branch is completed")
      ->check(CLI::NonNegativeNumber);
  CLI11_PARSE(cli, argc, argv);
  if (o.benchStartup) sv::StartupProfile::Start(mainBegan);

  if (cli.count("--render-icon")) return sv::AppIcon::Render(icon.first, icon.second, std::cerr);
#ifdef __EMSCRIPTEN__
  if (assetsDir.empty()) assetsDir = "/assets";  // packed into starvane.data
#endif
  if (!assetsDir.empty()) sv::AssetFolder::SetOverride(assetsDir);
  if (sv::AssetFolder::Path().empty()) {
    std::cerr << "Starvane cannot find its assets folder (looked in "
              << sv::AssetFolder::Describe(sv::AssetFolder::Candidates())
              << "). Reinstall the game, or name the folder with --assets DIR.\n";
    return 3;
  }
  sv::Log::Info("Assets: " + sv::AssetFolder::Path().string());

  // Content is checked as a whole before anything uses it; a broken file names itself.
  const auto& errors = [] () -> const auto& {
    sv::StartupProfile::Scope profile("content load and check");
    return sv::ContentDatabase::GameErrors();
  }();
  if (!errors.empty()) {
    for (const auto& e : errors) std::cerr << e.message << "\n";
    std::cerr << "Starvane cannot start: its content files have " << errors.size() << " problem(s).\n";
    return 1;
  }
  if (planetHashSeed) {
    for (const auto& line : sv::PlanetHashLines(sv::ContentDatabase::Game().Planets(), *planetHashSeed))
      std::cout << line << "\n";
    return 0;
  }
#ifdef __EMSCRIPTEN__
  // The page has mounted the browser's persistent storage here and read it in.
  if (dataDir.empty()) {
    sv::DataFolder::SetOverride(sv::BrowserStorage::Root() / "data");
    sv::DataFolder::SetConfigOverride(sv::BrowserStorage::Root() / "config");
  }
#endif
  if (!dataDir.empty()) sv::DataFolder::SetOverride(dataDir);
  if (auto made = sv::DataFolder::Ensure(); !made) {
    std::cerr << "Starvane cannot use its data folder: " << made.error << "\n";
    return 1;
  }

  std::optional<int> commandCode;
  {
    sv::StartupProfile::Scope profile("world record");
    commandCode = sv::AppCommands::Run(commands, std::cout, std::cerr);
  }
  if (commandCode) return *commandCode;
  if (o.benchStartup && commands.play.empty()) {
    std::cerr << "--bench-startup needs --play WORLD\n";
    return 2;
  }

  sv::RegisterShowcaseScene();
  sv::RegisterMenuScene();
  sv::RegisterGameplayScene();  // replaces the menu's stand-in "gameplay"
  sv::GameplaySaveParts::UseDebugWorldWhenStartedAlone(true);  // `--scene gameplay` plays one
  sv::MiningPart::Register();
  sv::DefencePart::Register();
  sv::QuestsPart::Register();
  sv::BuildingsPart::Register();
  sv::CraftingPart::Register();
  sv::RegisterDefenceDrillScene();
  sv::FlightPart::Register();
  sv::RegisterPlanetLabScene();
  if (o.scene.empty()) o.scene = sv::SceneManager::HasScene("menu") ? "menu" : "showcase";
  if (autopilot) {
    sv::Autopilot::Install(pilot);
    if (o.frames < 0) o.frames = std::numeric_limits<long>::max();  // it quits by itself
  }
#ifdef __EMSCRIPTEN__
  // The page runs the frames once Run has returned: nothing here may wait for the game's end.
  PublishBrowserStatus();
  return sv::App::Run(o);
#endif
  int code = sv::App::Run(o);
  if (code == 0) code = sv::Autopilot::ExitCode();
  // A version check dropped at quit lets go within 100 ms; no worker is left inside the
  // network libraries while the process tears them down.
  sv::WebRequest::AwaitAbandoned(std::chrono::milliseconds(300));
  return code;
}
