/*
 * Runs the whole application loop without a window and checks its exit code, log and output. A
 * small scene registered by the fixture counts frames and key presses, so a test can tell how far
 * a run got. Runs end through a script, a frame limit or a benchmark length, and an unusable
 * script or scene gives exit code 2.
 */
#include "platform/app/App.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Graphics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

// The scene creates this component inside App::Run, where a test has no pointer to it, so the
// counts are static. They outlive a run and are cleared in SetUp.
struct Counter : Component {
  static inline int updates = 0;
  static inline int escapes = 0;
  void Update() override {
    ++updates;
    if (Input::GetKeyDown(KeyCode::Escape)) ++escapes;
  }
};

class AppTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Input::Reset();
    Counter::updates = Counter::escapes = 0;
    SceneManager::RegisterScene("counting",
                                [](Scene&) { GameObject::Create("c")->AddComponent<Counter>(); });
    // CTest runs the cases as parallel processes: each needs a folder of its own.
    dir = std::filesystem::temp_directory_path() /
          ("sv_app_test-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    Graphics::Reset();
    Input::Reset();
    EngineTest::TearDown();
  }
  std::string Script(const std::string& text) {
    auto p = dir / "session.input";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the application opens it.
    std::ofstream(p) << text;
    return p.string();
  }
  std::filesystem::path dir;
};

TEST_F(AppTest, HeadlessRunReplaysTheScriptAndStopsWhenItQuits) {
  AppOptions o;
  o.headless = true;
  o.scene = "counting";
  o.script = Script("frames 3\nkey escape\nframes 2\nscreenshot end\nquit\n");
  o.screenshotDir = dir.string();
  LogCapture log;
  EXPECT_EQ(App::Run(o), 0);
  // The key counts as pressed down in one frame only, although more frames follow it.
  EXPECT_EQ(Counter::escapes, 1);
  // "frames N" lets N frames pass: the key comes in frame 4, the screenshot and quit in 6.
  EXPECT_EQ(Counter::updates, 6);
  EXPECT_TRUE(log.Has("Screenshot not written (no renderer): " + (dir / "end.png").string()));
  EXPECT_FALSE(std::filesystem::exists(dir / "end.png"));
}

TEST_F(AppTest, FrameLimitAndBadInputsEndTheRun) {
  AppOptions o;
  o.headless = true;
  o.scene = "counting";
  o.frames = 5;
  EXPECT_EQ(App::Run(o), 0);
  EXPECT_EQ(Counter::updates, 5);

  LogCapture log;
  o.script = Script("frames 1\njump 3 4\n");
  EXPECT_EQ(App::Run(o), 2);
  EXPECT_TRUE(log.Has("Input script " + o.script + ": line 2: unknown command 'jump'"));
  // The bad script is removed first, so that this failure can only come from the scene name.
  o.script.clear();
  o.scene = "nowhere";
  EXPECT_EQ(App::Run(o), 2);
}

// The frame benchmark's lines are read by scripts/bench-frames: each is there, each phase is
// named, and the per-frame log has a line for every frame.
TEST_F(AppTest, FrameBenchmarkPrintsPhasesWorkAndTheSlowestFrames) {
  AppOptions o;
  o.headless = true;
  o.scene = "counting";
  // Neither a frame limit nor a script is set, so the benchmark length alone has to end the run.
  o.benchFrames = 12;
  o.benchLog = (dir / "frames.tsv").string();
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(App::Run(o), 0);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(Counter::updates, 12);
  // With a start position of 0, rfind can match only at the very beginning of the output.
  EXPECT_EQ(out.rfind("frame_ms_p50=", 0), 0u) << out;
  EXPECT_NE(out.find(" frames=12\n"), std::string::npos) << out;
  // The space in front makes sure that a phase name is matched from its start and not as the tail
  // of a longer word.
  for (const char* phase : {"other=", "scripts=", "physics=", "nav=", "ui=", "submit=", "driver="})
    EXPECT_NE(out.find(std::string(" ") + phase), std::string::npos) << phase;
  EXPECT_NE(out.find("\ncpu_ms_per_frame process="), std::string::npos) << out;
  EXPECT_NE(out.find("\ngpu_per_frame draw_calls="), std::string::npos) << out;
  size_t worst = 0;
  for (size_t at = out.find("worst_frame index="); at != std::string::npos;
       at = out.find("worst_frame index=", at + 1))
    ++worst;
  // Twelve frames are more than enough to fill the list, which stops at the five slowest.
  EXPECT_EQ(worst, 5u);
  std::ifstream log(o.benchLog);
  std::string line;
  int lines = 0;
  while (std::getline(log, line)) ++lines;
  EXPECT_EQ(lines, 1 + 12);  // a header, then one line a frame
}

}  // namespace
}  // namespace sv
