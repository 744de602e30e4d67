/*
 * Checks toast, dialog and blink overlays through the text, alpha and active flags they leave on
 * scene objects. The toast tests share one wired Toast and sample its canvas group after a counted
 * number of 60 Hz frames. Both the static ShowToast and the Messages hook have to reach that same
 * component.
 */
#include "guidance/Toast.h"

#include "core/Messages.h"
#include "guidance/BlinkUI.h"
#include "guidance/Dialog.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

class ToastTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Created inactive so that the canvas group and label are in place before the component first
    // becomes active.
    GameObject* go = GameObject::Create("toast", nullptr, false);
    toast = go->AddComponent<Toast>();
    toast->canvasGroup = go->AddComponent<CanvasGroup>();
    toast->text = GameObject::Create("label", &go->transform())->AddComponent<Text>();
    go->SetActive(true);
  }
  float Alpha() const { return toast->canvasGroup->alpha; }
  Toast* toast = nullptr;
};

TEST_F(ToastTest, FadesInHoldsOnRealTimeAndFadesOut) {
  Toast::ShowToast("hello", 3.0f);
  EXPECT_EQ(toast->text->text, "hello");
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  RunFrames(6);  // 0.1 s: half way in
  EXPECT_NEAR(Alpha(), 0.5f, 0.1f);
  RunFrames(8);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  // This ends at frame 189, or 3.15 s; a 0.2 s fade-in plus the 3 s hold lasts until 3.2 s, frame
  // 192.
  RunFrames(175);  // inside the 3-second hold
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  RunFrames(10);  // hold over, fading out
  EXPECT_LT(Alpha(), 1.0f);
  RunFrames(15);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(ToastTest, ANewToastReplacesTheOldOneFromTransparent) {
  Toast::ShowToast("first", 3.0f);
  RunFrames(30);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  Messages::ShowToast("second", 2.0f);  // through the hook, as lower subsystems do
  EXPECT_EQ(toast->text->text, "second");
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(ToastTest, StaysTransparentWhileTheClockIsStopped) {
  Time::SetTimeScale(0.0f);
  Toast::ShowToast("paused", 2.0f);
  RunFrames(60);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  Time::SetTimeScale(1.0f);
  RunFrames(15);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(ToastTest, DialogAndBlink) {
  GameObject* d = GameObject::Create("dialogHost");
  auto* dialog = d->AddComponent<Dialog>();
  dialog->dialog = GameObject::Create("window", nullptr, false);
  dialog->text = GameObject::Create("dlgLabel")->AddComponent<Text>();
  Dialog::ShowDialog("cancrftin");
  EXPECT_TRUE(dialog->dialog->activeSelf());
  EXPECT_EQ(dialog->text->text, "cancrftin");
  dialog->CloseDialog();
  EXPECT_FALSE(dialog->dialog->activeSelf());

  GameObject* b = GameObject::Create("blink");
  auto* blink = b->AddComponent<BlinkUI>();
  blink->canvasGroup = b->AddComponent<CanvasGroup>();
  blink->blinkCurve.AddKey(0, 0);
  blink->blinkCurve.AddKey(0.5f, 1);
  blink->blinkCurve.AddKey(1, 0);
  BlinkUI::Play(1.0f);
  // Each fixed step of 0.02 s spans two 60 Hz frames, so the curve advances 0.02 per 2 frames.
  RunFrames(40);  // elapsed 0.4
  // Straight lines between the keys would give only 0.8 at 0.4, so this also needs the curve to be
  // eased.
  EXPECT_GT(blink->canvasGroup->alpha, 0.8f);
  RunFrames(30);  // elapsed 0.7: on the way down
  EXPECT_GT(blink->canvasGroup->alpha, 0.1f);
  EXPECT_LT(blink->canvasGroup->alpha, 0.8f);
  // Another 0.8 brings the elapsed time to 1.5, past the last key at 1.
  RunFrames(80);
  EXPECT_FLOAT_EQ(blink->canvasGroup->alpha, 0.0f);
}

}  // namespace
}  // namespace sv
