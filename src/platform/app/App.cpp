#include "platform/app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "platform/audio/AudioDevice.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/SdlInput.h"
#include "platform/log/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlWindow.h"
#include "platform/scene/Scene.h"
#include "platform/time/FrameLoop.h"
#include "platform/time/Time.h"
#include "platform/ui/UIFonts.h"
#include "platform/ui/UIRuntime.h"

namespace sv {
namespace {

std::unique_ptr<InputScriptPlayer> LoadScript(const std::string& path, bool& failed) {
  failed = false;
  if (path.empty()) return nullptr;
  std::ifstream in(path);
  if (!in) {
    Log::Error(fmt::format("Input script not found: {}", path));
    failed = true;
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  ParsedScript parsed = ParseInputScript(text.str());
  if (!parsed.ok()) {
    Log::Error(fmt::format("Input script {}: {}", path, parsed.error));
    failed = true;
    return nullptr;
  }
  return std::make_unique<InputScriptPlayer>(std::move(parsed.commands));
}

void PrintFrameStats(std::vector<double> ms, double totalSeconds) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  auto pct = [&](double p) {
    size_t i = static_cast<size_t>(p * (ms.size() - 1) + 0.5);
    return ms[std::min(i, ms.size() - 1)];
  };
  std::printf("frame_ms_p50=%.3f frame_ms_p99=%.3f fps=%.1f frames=%zu\n", pct(0.5), pct(0.99),
              totalSeconds > 0 ? ms.size() / totalSeconds : 0.0, ms.size());
  std::fflush(stdout);
}

}  // namespace

void App::SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

void App::SetVSyncCount(int count) {
  vSyncCount_ = count;
  vSyncChanged_ = true;
}

int App::Run(const AppOptions& o) {
  quit_ = false;
  Graphics::screenshotDir = o.screenshotDir;
  if (!o.screenshotDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.screenshotDir, ec);
  }
  bool scriptFailed = false;
  std::unique_ptr<InputScriptPlayer> script = LoadScript(o.script, scriptFailed);
  if (scriptFailed) return 2;
  if (script) script->screenshotDir = o.screenshotDir;

  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<SdlInput> sdlInput;
  if (o.headless) {
    Screen::SetSize(o.width, o.height);
  } else {
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.gles = o.gles;
    wo.vsync = o.benchFrames < 0;
    window = SdlWindow::Create(wo);
    if (!window) {
      Log::Error("No window: run with --headless, or SDL_VIDEODRIVER=offscreen without a display");
      return 1;
    }
    sdlInput = std::make_unique<SdlInput>();
  }
  // Sound and the interface come up once the window (and its GL context) exists; with no
  // audio device the game runs silent and says so once.
  AudioDevice::Open(o.headless);
  UIRuntime::Install();
  // The font atlas is built here, as a window's first frame would, so a headless run does not
  // grow by it in the middle of play (memory checks would take it for a leak).
  UIFonts::Atlas();
  int focusToken = SdlWindow::focusChanged.Subscribe([](bool f) { FrameLoop::NotifyFocus(f); });

  int inputToken = FrameLoop::inputPhase.Subscribe([&script] {
    if (script) script->Update(Time::unscaledDeltaTime());
    Input::Update();
  });
  int renderToken = FrameLoop::renderPhase.Subscribe([] { Graphics::RenderFrame(); });

  int code = 0;
  if (!o.scene.empty() && !SceneManager::LoadScene(o.scene)) code = 2;

  using Clock = std::chrono::steady_clock;
  const long limit = o.benchFrames >= 0 ? o.benchFrames : o.frames;
  std::vector<double> frameMs;
  if (o.benchFrames > 0) frameMs.reserve(o.benchFrames);
  auto last = Clock::now();
  const auto benchStart = last;
  for (long frame = 0; code == 0; ++frame) {
    if (limit >= 0 && frame >= limit) break;
    // A headless run with a script ends with the script; without either, one frame.
    if (o.headless && limit < 0 && (script ? script->finished() && frame > 0 : frame >= 1))
      break;
    if (quit_ || (script && script->quitRequested())) break;
    if (window && !window->PumpEvents()) break;
    auto now = Clock::now();
    double dt = o.headless ? 1.0 / 60.0 : std::chrono::duration<double>(now - last).count();
    last = now;
    auto t0 = Clock::now();
    FrameLoop::RunFrame(dt);
    if (window && vSyncChanged_ && o.benchFrames < 0) {
      window->SetSwapInterval(vSyncCount_);
      vSyncChanged_ = false;
    }
    if (window) window->Swap();
    // A frame-rate cap paces windowed play (benchmarks and headless runs go flat out).
    if (window && o.benchFrames < 0 && targetFrameRate_ > 0) {
      auto next = now + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(1.0 / targetFrameRate_));
      std::this_thread::sleep_until(next);
    }
    if (o.benchFrames >= 0) {
      if (window) window->Finish();
      frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
  }
  if (o.benchFrames >= 0)
    PrintFrameStats(frameMs, std::chrono::duration<double>(Clock::now() - benchStart).count());

  FrameLoop::inputPhase.Unsubscribe(inputToken);
  FrameLoop::renderPhase.Unsubscribe(renderToken);
  SdlWindow::focusChanged.Unsubscribe(focusToken);
  FrameLoop::Quit();
  UIRuntime::Shutdown();
  AudioDevice::Close();
  sdlInput.reset();
  window.reset();
  return code;
}

}  // namespace sv
