/*
 * Covers pausing, screen orientation and camera shake, the input features that depend on the clock
 * or on global screen state. Pausing runs through BaseInputMode, with a bare mode as the default
 * to return to. Frames are counted at 60 per second, so a delay is bracketed by one check before
 * it and one after.
 */
#include "input/BaseInputMode.h"
#include "input/InputPaused.h"
#include "input/ScreenManager.h"
#include "input/Shaker.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasScaler.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

class PauseScreenShakeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BaseInputMode::UnloadModes();
    Screen::SetSize(1280, 720);
  }
  // Screen size, modes and default mode are static, so a test that turned the screen would
  // otherwise affect the next one.
  void TearDown() override {
    BaseInputMode::UnloadModes();
    BaseInputMode::SetDefaultMode(nullptr);
    Screen::SetSize(1280, 720);
    EngineTest::TearDown();
  }
};

// Does nothing itself; it gives Resume a default mode to go back to.
struct View : InputMode {};

TEST_F(PauseScreenShakeTest, PauseStopsTheClockAndResumeRestoresIt) {
  auto* view = GameObject::Create("view")->AddComponent<View>();
  BaseInputMode::SetDefaultMode(view);
  auto* pause = GameObject::Create("pause")->AddComponent<InputPaused>();
  BaseInputMode::SelectMode(pause);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  pause->Resume();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(view->ModeEnabled());
}

TEST_F(PauseScreenShakeTest, ForcedOrientationHoldsUntilASecondAfterResuming) {
  auto* view = GameObject::Create("view")->AddComponent<View>();
  BaseInputMode::SetDefaultMode(view);
  auto* pause = GameObject::Create("pause")->AddComponent<InputPaused>();
  BaseInputMode::SelectMode(pause);
  pause->ChangeOrientation();
  EXPECT_TRUE(Screen::isPortrait());  // the headless window turned
  EXPECT_EQ(InputPaused::forcedOrientation, ScreenOrientation::Portrait);
  // Two seconds of frames, longer than the release delay, must not count while paused.
  RunFrames(120);  // paused: the clock stands still
  EXPECT_EQ(InputPaused::forcedOrientation, ScreenOrientation::Portrait);
  pause->Resume();
  // After resuming, 50 frames are 0.83 s and 65 frames are 1.08 s, either side of the one-second
  // delay.
  RunFrames(50);
  EXPECT_EQ(InputPaused::forcedOrientation, ScreenOrientation::Portrait);
  RunFrames(15);
  EXPECT_EQ(InputPaused::forcedOrientation, ScreenOrientation::AutoRotation);
}

TEST_F(PauseScreenShakeTest, TurningTheScreenSwitchesTheReferenceResolutionOnce) {
  GameObject* ui = GameObject::Create("ui", nullptr, false);
  auto* scaler = ui->AddComponent<CanvasScaler>();
  auto* screen = ui->AddComponent<ScreenManager>();
  screen->currentCanvasScaler = scaler;
  int notified = 0;
  int token = ScreenManager::OnScreenSizeUpdated.Subscribe([&] { ++notified; });
  // Portrait before activation, so the first frame has to pick 800 x 700 from the current size.
  // Only the later turn to landscape gives 800 x 450.
  Screen::SetSize(700, 1000);
  ui->SetActive(true);
  RunFrames(1);
  EXPECT_EQ(scaler->referenceResolution, Vector2(800, 700));
  EXPECT_EQ(screen->CurrentOrientation(), ScreenOrientation::Portrait);
  Screen::SetSize(1000, 700);
  RunFrames(3);
  EXPECT_EQ(scaler->referenceResolution, Vector2(800, 450));
  // One notification in all, over the startup frame, the turn and the frames that follow it.
  EXPECT_EQ(notified, 1);
  // The event is static and the callback refers to a local counter, so it must not outlive the
  // test.
  ScreenManager::OnScreenSizeUpdated.Unsubscribe(token);
}

TEST_F(PauseScreenShakeTest, ShakeFollowsTheCurveAndEndsAtItsLastValue) {
  GameObject* cam = GameObject::Create("rig");
  auto* rig = cam->AddComponent<VirtualCamera>();
  GameObject* s = GameObject::Create("shaker", nullptr, false);
  auto* shaker = s->AddComponent<Shaker>();
  shaker->camera = rig;
  // The curve falls from 1 to 0.5 and is stretched over the 0.5 s duration. At 0.25 s its value is
  // 0.75, giving 0.75 * 5 = 3.75; from 0.5 s on it stays at 0.5 * 5 = 2.5, so only a curve ending
  // at zero stills the camera.
  shaker->curve = AnimationCurve::Linear(0, 1, 1, 0.5f);
  s->SetActive(true);
  shaker->StartShake(0.5f, 5.0f);
  RunFrames(15);  // a quarter second in: strength between 1 and 0.5 times power
  EXPECT_GT(rig->noise.AmplitudeGain, 2.5f);
  EXPECT_LT(rig->noise.AmplitudeGain, 5.0f);
  RunFrames(30);
  EXPECT_FLOAT_EQ(rig->noise.AmplitudeGain, 2.5f);  // the curve's end times power
}

}  // namespace
}  // namespace sv
