/*
 * Plays timed feedbacks and checks the values they write, both on the way and after the end. A
 * feedback reads and writes its target through a channel, which is either a pair of lambdas on the
 * fixture's alpha or one made from a transform. The tests add feedbacks to a player, call Play,
 * step frames of 1/60 s and compare with linear values worked out by hand. Restart and
 * RestoreInitialValues put back what the targets held before playing.
 */
#include "platform/effects/FeedbackPlayer.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

class FeedbackPlayerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    target = GameObject::Create("panel");
    player = GameObject::Create("fx")->AddComponent<FeedbackPlayer>();
    player->playerName = "fadeout";
  }
  // Both lambdas capture the fixture, so the channel works on its alpha and must not outlive it.
  FeedbackChannel<float> AlphaChannel() {
    return {[this] { return alpha; }, [this](const float& a) { alpha = a; }};
  }
  float alpha = 1;
  GameObject* target;
  FeedbackPlayer* player;
};

TEST_F(FeedbackPlayerTest, FadeRunsOverItsDurationThenHidesAndCompletes) {
  auto* fade = player->Add<FadeFeedback>();
  fade->target = AlphaChannel();
  fade->from = 1, fade->to = 0, fade->duration = 0.5f, fade->ease = Ease::Linear;
  auto* hide = player->Add<SetActiveFeedback>();
  hide->target.Reset(target);
  // The delay equals the length of the fade, so the panel stays active until the fade has ended.
  hide->delay = 0.5f;
  int completed = 0;
  player->onComplete.AddListener([&] { ++completed; });

  player->Play();
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_FLOAT_EQ(alpha, 1);
  // Fifteen frames are 0.25 s, half of the fade.
  RunFrames(15);
  EXPECT_NEAR(alpha, 0.5f, 1e-3);
  EXPECT_TRUE(target->activeSelf());
  // One frame more than the 30 that make up 0.5 s, so rounding in the summed time cannot leave the
  // end unreached.
  RunFrames(16);
  EXPECT_FLOAT_EQ(alpha, 0);
  EXPECT_FALSE(target->activeSelf());
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(completed, 1);
  // The feedbacks run side by side, so the total is the latest end and not a sum: the fade ends at
  // 0.5 s, just when the delayed hide acts.
  EXPECT_FLOAT_EQ(player->TotalDuration(), 0.5f);

  player->RestoreInitialValues();
  EXPECT_FLOAT_EQ(alpha, 1);
  EXPECT_TRUE(target->activeSelf());
}

TEST_F(FeedbackPlayerTest, ScalePulseAndMoveReturnAndRestartRestoresFirst) {
  auto* pulse = player->Add<ScaleFeedback>();
  pulse->target = FeedbackTargets::LocalScale(target->transform());
  // A pulse goes out to its peak and back within its duration. 0.4 s is 24 frames, so the peak
  // falls on frame 12.
  pulse->peak = 1.5f, pulse->duration = 0.4f, pulse->ease = Ease::Linear;
  auto* shake = player->Add<MoveFeedback>();
  shake->target = FeedbackTargets::LocalPosition(target->transform());
  shake->offset = {10, 0, 0}, shake->pulse = true, shake->duration = 0.4f, shake->ease = Ease::Linear;

  player->Play();
  RunFrames(12);  // the peak
  EXPECT_NEAR(target->transform().localScale().x, 1.5f, 1e-3);
  EXPECT_NEAR(target->transform().localPosition().x, 10.0f, 1e-3);
  // Restarted halfway: back to the initial values first, then played from the start.
  player->Restart();
  EXPECT_NEAR(target->transform().localScale().x, 1.0f, 1e-5);
  EXPECT_NEAR(target->transform().localPosition().x, 0.0f, 1e-5);
  RunFrames(30);
  EXPECT_NEAR(target->transform().localScale().x, 1.0f, 1e-4);
  EXPECT_NEAR(target->transform().localPosition().x, 0.0f, 1e-3);
}

TEST_F(FeedbackPlayerTest, StopHoldsAndTimeModeDecidesTheClock) {
  auto* fade = player->Add<FadeFeedback>();
  fade->target = AlphaChannel();
  // The fade starts from the value found when it plays, so alpha has to be set before Play.
  fade->fromCurrent = true, fade->to = 0, fade->duration = 1, fade->ease = Ease::Linear;
  alpha = 0.8f;
  Time::SetTimeScale(0);
  player->Play();
  RunFrames(30);
  EXPECT_FLOAT_EQ(alpha, 0.8f);  // game time stands still
  // The clock may change during play. The 30 frames at time scale 0 counted for nothing, and the
  // next 30 are 0.5 s of the 1 s fade: 0.8 goes to 0.4.
  player->unscaledTime = true;
  RunFrames(30);
  EXPECT_NEAR(alpha, 0.4f, 1e-3);
  // Stop keeps the value reached; it neither finishes the fade nor goes back.
  player->Stop();
  RunFrames(30);
  EXPECT_NEAR(alpha, 0.4f, 1e-3);
  Time::SetTimeScale(1);
  // Looks up by playerName, which SetUp gave as "fadeout"; a name that no player has gives null.
  EXPECT_EQ(FeedbackPlayer::Find(player->gameObject(), "fadeout"), player);
  EXPECT_EQ(FeedbackPlayer::Find(player->gameObject(), "other"), nullptr);
}

TEST_F(FeedbackPlayerTest, TargetsThatDiedAreSkipped) {
  auto* pulse = player->Add<ScaleFeedback>();
  pulse->target = FeedbackTargets::LocalScale(target->transform());
  player->Play();
  // The transform behind the channel goes away in the middle of the pulse. The player must still
  // run to its end without touching it.
  DestroyImmediate(target);
  RunFrames(30);
  EXPECT_FALSE(player->IsPlaying());
}

}  // namespace
}  // namespace sv

namespace sv {
namespace {

TEST_F(FeedbackPlayerTest, RotationOpensAndALoopRepeatsUntilStopped) {
  auto* open = player->Add<RotateFeedback>();
  open->target = FeedbackTargets::LocalRotation(target->transform());
  open->to = {-90, 0, 0}, open->duration = 0.5f, open->ease = Ease::Linear;
  player->Play();
  RunFrames(15);
  // Compared as an angle difference, since -45 degrees may well read back as 315.
  EXPECT_NEAR(Mathf::DeltaAngle(target->transform().localEulerAngles().x, -45), 0, 0.1f);
  RunFrames(20);
  EXPECT_NEAR(Mathf::DeltaAngle(target->transform().localEulerAngles().x, -90), 0, 0.1f);

  auto* shaker = GameObject::Create("drill")->AddComponent<FeedbackPlayer>();
  shaker->loop = true;
  auto* pulse = shaker->Add<ScaleFeedback>();
  pulse->target = FeedbackTargets::LocalScale(target->transform());
  pulse->peak = 1.1f, pulse->duration = 0.5f, pulse->ease = Ease::Linear;
  int completed = 0;
  shaker->onComplete.AddListener([&] { ++completed; });
  shaker->Play();
  RunFrames(60 * 3 + 15);  // six rounds and a half: at a peak
  EXPECT_TRUE(shaker->IsPlaying());
  // A looping player must not report completion between its rounds.
  EXPECT_EQ(completed, 0);
  EXPECT_NEAR(target->transform().localScale().x, 1.1f, 0.01f);
  shaker->Stop();
  // Stop left the scale near its peak; the value from before the first round comes back only here.
  shaker->RestoreInitialValues();
  EXPECT_NEAR(target->transform().localScale().x, 1.0f, 1e-5);
}

}  // namespace
}  // namespace sv
