/*
 * Plays clips on a small rig and reads the resulting poses from the transforms. Clips are added to
 * a player on the root, their keys address parts by path below that root, and each engine frame
 * moves the clip on and writes the pose. The tests count frames at 60 a second, so expected values
 * follow from the key times; they cover looping, stopping at the end, fading, speed, the paused
 * game clock and bad names.
 */
#include "platform/anim/AnimationPlayer.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

// An astronaut-like rig: body with an arm below it.
class AnimationPlayerTest : public EngineTest {
 protected:
  // The rig is created inactive and switched on only after its clips are in place. Paths start
  // below the root, so the arm is "Body/ArmR" and an empty path means the root itself.
  void SetUp() override {
    EngineTest::SetUp();
    root = GameObject::Create("Astronaut", nullptr, false);
    body = GameObject::Create("Body", &root->transform());
    arm = GameObject::Create("ArmR", &body->transform());
    player = root->AddComponent<AnimationPlayer>();
    auto run = std::make_shared<AnimationClip>("run");
    run->AddPositionKey("Body", 0, {0, 0, 0}).AddPositionKey("Body", 0.5f, {0, 1, 0});
    run->AddPositionKey("Body", 1.0f, {0, 0, 0});
    auto hold = std::make_shared<AnimationClip>("rightHold");
    hold->AddRotationKey("Body/ArmR", 0, Vector3(0, 0, 0));
    hold->AddRotationKey("Body/ArmR", 1.0f, Vector3(-90, 0, 0));
    auto open = std::make_shared<AnimationClip>("open", AnimationClip::WrapMode::Once);
    open->AddScaleKey("", 0, {1, 1, 1}).AddScaleKey("", 0.5f, {2, 2, 2});
    player->AddClip(run);
    player->AddClip(hold);
    player->AddClip(open);
    root->SetActive(true);
  }
  GameObject *root, *body, *arm;
  AnimationPlayer* player;
};

TEST_F(AnimationPlayerTest, LoopingClipInterpolatesKeysOnNamedParts) {
  ASSERT_TRUE(player->Play("run"));
  EXPECT_TRUE(player->IsPlaying("run"));
  RunFrames(15);  // 0.25 s
  // A quarter second is halfway to the key at 0.5 s, so the height is half of 1.
  EXPECT_NEAR(body->transform().localPosition().y, 0.5f, 1e-3);
  RunFrames(15);
  EXPECT_NEAR(body->transform().localPosition().y, 1.0f, 1e-3);
  RunFrames(60);  // wraps around: 1.5 s is 0.5 s into the loop
  EXPECT_NEAR(body->transform().localPosition().y, 1.0f, 1e-3);
  EXPECT_TRUE(player->IsPlaying());
  // Playing the same clip again does not restart it.
  player->Play("run");
  // The time keeps counting over the loops: 90 frames read 1.5 s, not 0.5 s.
  EXPECT_NEAR(player->time(), 1.5f, 1e-3);
}

TEST_F(AnimationPlayerTest, RotationsSlerpAndSpeedScalesTime) {
  player->speed = 2;
  player->Play("rightHold");
  RunFrames(15);  // 0.25 s at double speed
  Vector3 e = arm->transform().localEulerAngles();
  // Euler angles may come back as 315 instead of -45; DeltaAngle treats the two as equal.
  EXPECT_NEAR(Mathf::DeltaAngle(e.x, -45), 0, 0.1f);
}

TEST_F(AnimationPlayerTest, OnceClipHoldsItsLastFrameAndStops) {
  player->Play("open");
  RunFrames(15);
  EXPECT_TRUE(player->IsPlaying("open"));
  EXPECT_NEAR(root->transform().localScale().x, 1.5f, 1e-3);
  RunFrames(30);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_NEAR(root->transform().localScale().x, 2.0f, 1e-5);
  player->Play("open");  // a stopped clip starts over
  // No frame has run since Play, so the first pose must be applied by the call itself.
  EXPECT_NEAR(root->transform().localScale().x, 1.0f, 1e-5);
}

TEST_F(AnimationPlayerTest, StopsWithTheGameClockUnlessUnscaled) {
  player->Play("run");
  Time::SetTimeScale(0);
  RunFrames(15);
  EXPECT_NEAR(body->transform().localPosition().y, 0.0f, 1e-5);
  player->unscaledTime = true;
  RunFrames(15);
  // The paused frames are not made up for: only the last 15 count, which gives 0.5.
  EXPECT_NEAR(body->transform().localPosition().y, 0.5f, 1e-3);
  // The time scale is global and is put back for whatever runs next.
  Time::SetTimeScale(1);
}

TEST_F(AnimationPlayerTest, CrossFadeBlendsFromTheCurrentPose) {
  player->Play("open");
  RunFrames(30);  // scale 2, finished
  auto shrink = std::make_shared<AnimationClip>("close", AnimationClip::WrapMode::Once);
  // Both keys hold scale 1, so any change seen is due to the fade weight alone, and ten seconds
  // keep the clip from ending during it.
  shrink->AddScaleKey("", 0, {1, 1, 1}).AddScaleKey("", 10, {1, 1, 1});
  player->AddClip(shrink);
  player->CrossFade("close", 0.5f);
  EXPECT_NEAR(root->transform().localScale().x, 2.0f, 1e-4);  // weight 0 at the start
  RunFrames(15);
  // Halfway through the fade the weight is 0.5: between 2 and 1 that makes 1.5.
  EXPECT_NEAR(root->transform().localScale().x, 1.5f, 0.02f);
  RunFrames(30);
  EXPECT_NEAR(root->transform().localScale().x, 1.0f, 1e-4);
}

TEST_F(AnimationPlayerTest, UnknownClipsAndMissingPartsAreHarmless) {
  LogCapture log;
  EXPECT_FALSE(player->Play("dance"));
  EXPECT_TRUE(log.Contains("Animation clip not found: dance"));
  auto ghost = std::make_shared<AnimationClip>("ghost");
  ghost->AddPositionKey("NoSuchPart", 0, {1, 1, 1});
  player->AddClip(ghost);
  EXPECT_TRUE(player->Play("ghost"));
  RunFrames(3);
  // A key for a part that is not there is passed over, while the clip still counts as playing.
  EXPECT_TRUE(player->IsPlaying("ghost"));
}

}  // namespace
}  // namespace sv
