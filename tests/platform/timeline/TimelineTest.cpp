/*
 * Checks curve evaluation on its own, then plays a timeline of activation, transform, float and
 * signal tracks through a PlayableDirector. The director is advanced by RunFrames, and the test
 * reads the results from the scene objects and from counters captured by the callbacks.
 */
#include "platform/timeline/Timeline.h"

#include "platform/math/AnimationCurve.h"
#include "platform/scene/GameObject.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

using TimelineTest = EngineTest;

TEST(AnimationCurve, HoldsEndsAndPassesThroughKeys) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 2);
  EXPECT_FLOAT_EQ(c.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(c.Evaluate(3), 2);
  // The ease is symmetric, so it meets the straight line at the midpoint and lies below it early
  // on.
  AnimationCurve e = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(e.Evaluate(0.5f), 0.5f);
  EXPECT_LT(e.Evaluate(0.1f), 0.1f);  // slow start
  AnimationCurve blink;
  blink.AddKey(0, 0);
  blink.AddKey(0.5f, 1);
  blink.AddKey(1, 0);
  EXPECT_FLOAT_EQ(blink.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(blink.Evaluate(1), 0);
  // A curve without keys evaluates to 0.
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0);
}

TEST_F(TimelineTest, PlaysOnTheGameClockAndEndsInItsFinalState) {
  GameObject* prop = GameObject::Create("prop", nullptr, false);
  GameObject* mover = GameObject::Create("mover");
  auto tl = std::make_shared<Timeline>();
  tl->activations.push_back({prop, 0.5f, 1.5f, true});
  tl->transforms.push_back({mover, {{0, {0, 0, 0}, Quat::identity()}, {2, {10, 0, 0}, Quat::Euler(0, 90, 0)}}});
  float fov = 0;
  tl->floats.push_back({"fov", AnimationCurve::Linear(0, 40, 2, 60), [&](float v) { fov = v; }});
  int signals = 0;
  tl->signals.push_back({1.0f, [&] { ++signals; }});
  auto* director = GameObject::Create("director")->AddComponent<PlayableDirector>();
  director->playableAsset = tl;
  int ends = 0;
  director->stopped.Subscribe([&] { ++ends; });
  // No length is set by hand: the last transform key and the end of the fov curve both lie at 2 s.
  EXPECT_FLOAT_EQ(static_cast<float>(director->duration()), 2.0f);
  director->Play();
  EXPECT_FALSE(prop->activeSelf());
  RunFrames(60);  // 1 s
  EXPECT_TRUE(prop->activeSelf());
  EXPECT_EQ(signals, 1);
  // Halfway between the keys at 0 and 2 s, x is halfway from 0 to 10. The tolerance allows for the
  // frame step.
  EXPECT_NEAR(mover->transform().position().x, 5.0f, 0.2f);
  director->Pause();
  RunFrames(60);
  EXPECT_NEAR(director->time(), 1.0, 0.02);
  // Jumping to the end applies the final state at once, without the end event.
  director->SetTime(director->duration());
  director->Evaluate();
  EXPECT_TRUE(Vec3::Approximately(mover->transform().position(), {10, 0, 0}, 1e-4f));
  EXPECT_FLOAT_EQ(fov, 60.0f);
  EXPECT_TRUE(prop->activeSelf());
  EXPECT_EQ(ends, 0);
  director->Play();
  // Slightly more than the 2 s length at 60 frames a second, so a run from the start passes the
  // signal at 1 s again and reaches the end once.
  RunFrames(130);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(signals, 2);
  EXPECT_FALSE(director->isPlaying());
}

}  // namespace
}  // namespace sv
