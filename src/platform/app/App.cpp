#include "platform/app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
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
#include "platform/render/DynamicResolution.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlWindow.h"
#include "platform/scene/Scene.h"
#include "platform/time/FrameLoop.h"
#include "platform/time/FrameProfile.h"
#include "platform/time/StartupProfile.h"
#include "platform/time/Time.h"
#include "platform/ui/UIFonts.h"
#include "platform/ui/UIRuntime.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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

// One benchmarked frame: its time, where the time went, and what it asked of the GPU.
struct FrameSample {
  long index = 0;
  double ms = 0;
  // CPU time of the whole process and of the main thread: what is left are the driver's
  // own threads (llvmpipe's rasterisers). Unlike wall time, barely moved by other load.
  double processCpuMs = 0, mainCpuMs = 0;
  FrameProfile::Times phases{};
  Graphics::Stats render;
  float renderScale = 1;  // of the 3D view, as dynamic resolution left it
  std::string section;    // the input script's last `mark`
};

double CpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(p * (v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// The first line is the summary that scripts read; then one line of phases, one of GPU work,
// and the slowest frames, each with the phase that took most of it.
// `prefix` starts every line ("section=play " for a part of the run).
void PrintStats(const std::string& prefix, const std::vector<FrameSample>& frames,
                double totalSeconds) {
  if (frames.empty()) return;
  const char* pre = prefix.c_str();
  std::vector<double> ms;
  for (const FrameSample& f : frames) ms.push_back(f.ms);
  std::printf("%sframe_ms_p50=%.3f frame_ms_p99=%.3f fps=%.1f frames=%zu\n", pre,
              Percentile(ms, 0.5),
              Percentile(ms, 0.99), totalSeconds > 0 ? frames.size() / totalSeconds : 0.0,
              frames.size());
  std::string phases = prefix + "phase_ms";
  for (size_t p = 0; p < FrameProfile::kPhases; ++p) {
    std::vector<double> v;
    for (const FrameSample& f : frames) v.push_back(f.phases[p]);
    phases += fmt::format(" {}={:.2f}/{:.2f}", FrameProfile::Name(static_cast<FramePhase>(p)),
                          Percentile(v, 0.5), Percentile(v, 0.99));
  }
  std::printf("%s (p50/p99)\n", phases.c_str());
  std::vector<double> calls, tris, changes;
  for (const FrameSample& f : frames) {
    calls.push_back(f.render.drawCalls);
    tris.push_back(static_cast<double>(f.render.triangles));
    changes.push_back(f.render.stateChanges);
  }
  double process = 0, main = 0;
  for (const FrameSample& f : frames) {
    process += f.processCpuMs;
    main += f.mainCpuMs;
  }
  const double n = static_cast<double>(frames.size());
  std::printf("%scpu_ms_per_frame process=%.2f main_thread=%.2f driver_threads=%.2f (mean)\n",
              pre, process / n, main / n, (process - main) / n);
  std::vector<double> scales;
  for (const FrameSample& f : frames) scales.push_back(f.renderScale);
  std::printf("%sgpu_per_frame draw_calls=%.0f triangles=%.0f state_changes=%.0f render_scale=%.2f "
              "(p50; render scale from %.2f to %.2f)\n",
              pre, Percentile(calls, 0.5), Percentile(tris, 0.5), Percentile(changes, 0.5),
              Percentile(scales, 0.5), Percentile(scales, 0), Percentile(scales, 1));
  std::vector<const FrameSample*> worst;
  for (const FrameSample& f : frames) worst.push_back(&f);
  const size_t shown = std::min<size_t>(5, worst.size());
  std::partial_sort(worst.begin(), worst.begin() + shown, worst.end(),
                    [](auto* a, auto* b) { return a->ms > b->ms; });
  for (size_t i = 0; i < shown; ++i) {
    const FrameSample& f = *worst[i];
    const size_t top = std::max_element(f.phases.begin(), f.phases.end()) - f.phases.begin();
    std::printf("%sworst_frame index=%ld ms=%.2f slowest_phase=%s (%.2f ms)\n", pre, f.index,
                f.ms,
                FrameProfile::Name(static_cast<FramePhase>(top)), f.phases[top]);
  }
}

// The whole run first (the lines scripts have always read), then each part an input
// script's `mark`s named (frames before the first mark are "start"): loading and play apart.
// A part's fps is its frames over their own times.
// Frames that wrote a screenshot (a read-back and a PNG encode) are left out, and counted.
void PrintFrameStats(const std::vector<FrameSample>& all, double totalSeconds) {
  std::vector<FrameSample> frames;
  for (const FrameSample& f : all) {
    if (!f.render.screenshot) frames.push_back(f);
    else totalSeconds -= f.ms / 1e3;
  }
  PrintStats("", frames, totalSeconds);
  if (frames.size() < all.size())
    std::printf("screenshot_frames=%zu (left out of these figures)\n", all.size() - frames.size());
  std::vector<std::string> order;
  for (const FrameSample& f : frames)
    if (std::find(order.begin(), order.end(), f.section) == order.end()) order.push_back(f.section);
  if (order.size() > 1 || (order.size() == 1 && !order[0].empty())) {
    for (const std::string& name : order) {
      std::vector<FrameSample> part;
      double ms = 0;
      for (const FrameSample& f : frames)
        if (f.section == name) {
          part.push_back(f);
          ms += f.ms;
        }
      PrintStats(fmt::format("section={} ", name.empty() ? "start" : name), part, ms / 1e3);
    }
  }
  std::fflush(stdout);
}

void WriteFrameLog(const std::string& path, const std::vector<FrameSample>& frames) {
  std::ofstream out(path);
  if (!out) {
    Log::Error(fmt::format("Frame log could not be written: {}", path));
    return;
  }
  out << "frame\tms\tprocess_cpu_ms\tmain_cpu_ms";
  for (size_t p = 0; p < FrameProfile::kPhases; ++p)
    out << '\t' << FrameProfile::Name(static_cast<FramePhase>(p));
  out << "\tdraw_calls\ttriangles\tstate_changes\tscreenshot\tsection\n";
  for (const FrameSample& f : frames) {
    out << fmt::format("{}\t{:.3f}\t{:.3f}\t{:.3f}", f.index, f.ms, f.processCpuMs, f.mainCpuMs);
    for (double ms : f.phases) out << fmt::format("\t{:.3f}", ms);
    out << '\t' << f.render.drawCalls << '\t' << f.render.triangles << '\t' << f.render.stateChanges
        << '\t' << f.render.screenshot << '\t' << (f.section.empty() ? "start" : f.section)
        << '\n';
  }
}

}  // namespace

void App::SetTargetFrameRate(int framesPerSecond) {
  targetFrameRate_ = framesPerSecond;
}

void App::SetVSyncCount(int count) {
  vSyncCount_ = count;
  vSyncChanged_ = true;
}

namespace {

using Clock = std::chrono::steady_clock;

// Everything one run keeps between frames. It lives on the heap: in the browser the frame
// function is called back by the page after Run has returned to it.
struct RunState {
  AppOptions o;
  std::unique_ptr<InputScriptPlayer> script;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<SdlInput> sdlInput;
  int focusToken = 0, inputToken = 0, renderToken = 0;
  int code = 0;
  long limit = -1;
  long frame = 0;
  std::vector<FrameSample> samples;
  Clock::time_point last, benchStart;
  double paced = 0;  // seconds the last frame slept to hold the frame-rate cap
};

// The startup profile's name for drawing the frame that runs now: the first frame compiles
// every pipeline state the game uses, the loading screen's frames follow, and the last is the
// first one a player can play.
std::string RenderStepName() {
  if (!StartupProfile::enabled()) return {};
  if (StartupProfile::playable()) return "render: the first playable frame";
  if (StartupProfile::frames() == 0) return "render: the first frame (pipeline warm-up)";
  return "render: loading screen frames";
}

// One frame of the loop; false once the run is over.
bool Step(RunState& s) {
  const AppOptions& o = s.o;
  if (s.code != 0) return false;
  if (s.limit >= 0 && s.frame >= s.limit) return false;
  // A headless run with a script ends with the script; without either, one frame.
  if (o.headless && s.limit < 0 && (s.script ? s.script->finished() && s.frame > 0 : s.frame >= 1))
    return false;
  if (App::quitRequested() || (s.script && s.script->quitRequested())) return false;
  if (s.window && !s.window->PumpEvents()) return false;
  auto now = Clock::now();
  const double interval = std::chrono::duration<double>(now - s.last).count();
  double dt = o.headless || o.fixedStep ? 1.0 / 60.0 : interval;
  s.last = now;
  // The frame just shown steers the next one's render scale (when the player lets it): its
  // work, not the pause that holds a frame-rate cap.
  if (s.window && s.frame > 0) DynamicResolution::OnFrame(std::max(interval - s.paced, 1e-4));
  s.paced = 0;
  auto t0 = Clock::now();
  const double process0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID), main0 = CpuMs(CLOCK_THREAD_CPUTIME_ID);
  FrameProfile::BeginFrame();
  FrameLoop::RunFrame(dt);
  const bool flatOut = o.benchFrames >= 0 || o.benchStartup;
  if (s.window && App::TakeVSyncChange() && !flatOut)
    s.window->SetSwapInterval(App::vSyncCount());
  const bool drawn = !FrameLoop::pictureKept();
  if (s.window && drawn) {
    FrameProfile::Scope driver(FramePhase::Driver);
    StartupProfile::Scope profile(RenderStepName());
    s.window->Swap();
  }
#ifndef __EMSCRIPTEN__
  // A frame-rate cap paces windowed play (benchmarks and headless runs go flat out). The
  // browser paces by its animation frames.
  if (s.window && !flatOut && App::targetFrameRate() > 0) {
    auto next = now + std::chrono::duration_cast<Clock::duration>(
                          std::chrono::duration<double>(1.0 / App::targetFrameRate()));
    const auto before = Clock::now();
    std::this_thread::sleep_until(next);
    s.paced = std::chrono::duration<double>(Clock::now() - before).count();
  }
#endif
  if (o.benchFrames >= 0) {
    if (s.window) {
      FrameProfile::Scope driver(FramePhase::Driver);
      s.window->Finish();
    }
    FrameProfile::EndFrame();
    s.samples.push_back(
        {s.frame, std::chrono::duration<double, std::milli>(Clock::now() - t0).count(),
         CpuMs(CLOCK_PROCESS_CPUTIME_ID) - process0, CpuMs(CLOCK_THREAD_CPUTIME_ID) - main0,
         FrameProfile::last(), Graphics::stats(), RenderSettings::renderScale(),
         s.script ? s.script->section() : std::string()});
  }
  if (o.benchStartup) {
    // Each frame is booked once the rasteriser has drawn it, not when it was queued: an
    // off-screen window does not hold the loop back, so the last frame would pay for all.
    if (s.window && drawn) {
      StartupProfile::Scope profile(RenderStepName());
      s.window->Finish();
    }
    StartupProfile::CountFrame();
    if (StartupProfile::playable()) {
      StartupProfile::Print(stdout);
      ++s.frame;
      return false;
    }
  }
  ++s.frame;
  return true;
}

int Finish(RunState& s) {
  const AppOptions& o = s.o;
  if (o.benchFrames >= 0)
    PrintFrameStats(s.samples, std::chrono::duration<double>(Clock::now() - s.benchStart).count());
  if (o.benchFrames >= 0 && !o.benchLog.empty()) WriteFrameLog(o.benchLog, s.samples);
  FrameProfile::SetEnabled(false);

  FrameLoop::inputPhase.Unsubscribe(s.inputToken);
  FrameLoop::renderPhase.Unsubscribe(s.renderToken);
  SdlWindow::focusChanged.Unsubscribe(s.focusToken);
  FrameLoop::Quit();
  UIRuntime::Shutdown();
  AudioDevice::Close();
  s.sdlInput.reset();
  s.window.reset();
  return s.code;
}

#ifdef __EMSCRIPTEN__
// The page reads the time each frame took (tools/web/drive.js measures play with it).
EM_JS(void, sv_record_frame_ms, (double ms), {
  var f = Module.svFrameMs || (Module.svFrameMs = []);
  f.push(ms);
  if (f.length > 20000) f.splice(0, 10000);
});

void BrowserFrame(void* state) {
  auto* s = static_cast<RunState*>(state);
  const double start = emscripten_get_now();
  const bool more = Step(*s);
  sv_record_frame_ms(emscripten_get_now() - start);
  if (more) return;
  emscripten_cancel_main_loop();
  const int code = Finish(*s);
  delete s;
  Log::Info(fmt::format("The game has ended (code {})", code));
}
#endif

}  // namespace

bool App::TakeVSyncChange() {
  const bool changed = vSyncChanged_;
  vSyncChanged_ = false;
  return changed;
}

int App::Run(const AppOptions& options) {
  quit_ = false;
  auto state = std::make_unique<RunState>();
  RunState& s = *state;
  s.o = options;
  const AppOptions& o = s.o;
  Graphics::screenshotDir = o.screenshotDir;
  if (!o.screenshotDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.screenshotDir, ec);
  }
  bool scriptFailed = false;
  s.script = LoadScript(o.script, scriptFailed);
  if (scriptFailed) return 2;
  if (s.script) s.script->screenshotDir = o.screenshotDir;

  if (o.headless) {
    Screen::SetSize(o.width, o.height);
  } else {
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.gles = o.gles;
    wo.vsync = o.benchFrames < 0 && !o.benchStartup;
    StartupProfile::Scope profile("window and GL context");
    s.window = SdlWindow::Create(wo);
    if (!s.window) {
      Log::Error("No window: run with --headless, or SDL_VIDEODRIVER=offscreen without a display");
      return 1;
    }
    s.sdlInput = std::make_unique<SdlInput>();
  }
  // Sound and the interface come up once the window (and its GL context) exists; with no
  // audio device the game runs silent and says so once.
  {
    StartupProfile::Scope profile("audio device");
    AudioDevice::Open(o.headless);
  }
  {
    StartupProfile::Scope profile("interface and font atlas");
    UIRuntime::Install();
    // The font atlas is built here, as a window's first frame would, so a headless run does
    // not grow by it in the middle of play (memory checks would take it for a leak).
    UIFonts::Atlas();
  }
  s.focusToken = SdlWindow::focusChanged.Subscribe([](bool f) { FrameLoop::NotifyFocus(f); });

  InputScriptPlayer* script = s.script.get();
  s.inputToken = FrameLoop::inputPhase.Subscribe([script] {
    if (script) script->Update(Time::unscaledDeltaTime());
    Input::Update();
  });
  s.renderToken = FrameLoop::renderPhase.Subscribe([] {
    if (FrameLoop::pictureKept()) return;
    StartupProfile::Scope profile(RenderStepName());
    Graphics::RenderFrame();
  });

  if (!o.scene.empty() && !SceneManager::LoadScene(o.scene)) s.code = 2;

  s.limit = o.benchFrames >= 0 ? o.benchFrames : o.frames;
  if (o.benchFrames > 0) s.samples.reserve(o.benchFrames);
  FrameProfile::SetEnabled(o.benchFrames >= 0);
  s.last = Clock::now();
  s.benchStart = s.last;
  StartupProfile::FramesBegin();
#ifdef __EMSCRIPTEN__
  // The browser calls each frame from its animation frames; Run returns to the page at once
  // (the state outlives this call) and never blocks.
  if (s.code == 0) {
    emscripten_set_main_loop_arg(BrowserFrame, state.release(), 0, false);
    return 0;
  }
#else
  while (Step(s)) {
  }
#endif
  return Finish(s);
}

}  // namespace sv
