/*
 * Runs an orbiting follow rig through whole engine frames and checks where the scene's Camera ends
 * up. The fixture builds a Camera, a target object and a rig that both follows and looks at that
 * target. The tests change the rig or the target, run frames, then read the camera's transform or
 * the rig's tracked point. New settings show on the camera only after a frame has run, so each
 * check on it comes after RunFrames.
 */
#include "platform/camera/VirtualCamera.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

class VirtualCameraTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(800, 600);
    camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    target = GameObject::Create("planet");
    rig = GameObject::Create("rig")->AddComponent<VirtualCamera>();
    rig->SetFollow(&target->transform());
    rig->SetLookAt(&target->transform());
  }
  Camera* camera = nullptr;
  GameObject* target = nullptr;
  VirtualCamera* rig = nullptr;
};

TEST_F(VirtualCameraTest, CameraSitsAtTheDistanceAlongTheAimAndLooksAtTheTarget) {
  struct Case {
    float h, v, distance;
    Vector3 follow;
  } cases[] = {{0, 0, 10, {0, 0, 0}},   {180, 30, 75, {0, 0, 0}}, {90, -45, 20, {1, 2, 3}},
               {-120, 80, 5, {-4, 0, 9}}};
  // The target jumps between cases, so the rig is told of the warp before the frame runs. The
  // expected position allows for no lag left over from the case before.
  for (const Case& c : cases) {
    target->transform().SetPosition(c.follow);
    rig->OnTargetObjectWarped();
    rig->m_XAxis.value = c.h;
    rig->m_YAxis.value = c.v;
    rig->cameraDistance = c.distance;
    RunFrames(1);
    // Turns a vector of the given length by the aim and steps back along it from the target. For h
    // 180, v 30 and distance 75 the turned vector is about (0, -37.5, -65), which puts the camera
    // at about (0, 37.5, 65).
    Vector3 expected = c.follow - Quat::Euler(c.v, c.h, 0) * Vector3(0, 0, c.distance);
    const Transform& t = camera->transform();
    EXPECT_TRUE(Vec3::Approximately(t.position(), expected, 1e-3f)) << c.h << " " << c.v;
    EXPECT_NEAR(Vec3::Distance(t.position(), c.follow), c.distance, 1e-3f);
    EXPECT_TRUE(Vec3::Approximately(t.forward(), Vec3::Normalize(c.follow - t.position()), 1e-4f));
    // The target lies on the line of sight, so it must project to the middle of the 800 by 600
    // screen.
    Vector3 screen = camera->WorldToScreenPoint(c.follow);
    EXPECT_NEAR(screen.x, 400, 0.01f);
    EXPECT_NEAR(screen.y, 300, 0.01f);
  }
}

TEST_F(VirtualCameraTest, PositiveVerticalAngleLooksDownFromAbove) {
  // Turned half round and tilted 30 degrees: the camera is on the +z side, above the target.
  rig->m_XAxis.value = 180;
  rig->m_YAxis.value = 30;
  rig->cameraDistance = 10;
  RunFrames(1);
  Vector3 p = camera->transform().position();
  EXPECT_GT(p.z, 0);
  // The height is 10 * sin(30 degrees) = 5.
  EXPECT_NEAR(p.y, 5.0f, 1e-3f);
}

TEST_F(VirtualCameraTest, AxesTakeInputWrapOrClampAndLensIsApplied) {
  // With the fourth value false, the input is added as it is, whatever the frame time: 170 + 30 *
  // 1 = 200, then 200 - 360 = -160. The vertical axis reaches 80 + 25 = 105 and is held at its
  // limit of 89.
  rig->m_XAxis = {170, 30, 1, false, -180, 180, true};
  rig->m_YAxis = {80, 25, 1, false, -89, 89, false};
  rig->m_Lens.FieldOfView = 40;
  RunFrames(1);
  EXPECT_NEAR(rig->m_XAxis.value, -160, 1e-3);  // 200 wraps round
  EXPECT_NEAR(rig->m_YAxis.value, 89, 1e-3);    // clamped
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40);

  // With the fourth value true the step is scaled by time: 10 * 6 * 0.5 s = 30.
  OrbitAxis perSecond{0, 10, 6, true, -180, 180, true};
  perSecond.Apply(0.5f);
  EXPECT_NEAR(perSecond.value, 30, 1e-4);
  // The time passed in has no effect here, so the step is 10 * 2 = 20, and the last flag turns its
  // sign.
  OrbitAxis inverted{0, 10, 2, false, -180, 180, true, true};
  inverted.Apply(1.0f / 60);
  EXPECT_NEAR(inverted.value, -20, 1e-4);
}

TEST_F(VirtualCameraTest, DampingLagsBehindAMovingTargetAndCatchesUp) {
  rig->cameraDistance = 10;
  RunFrames(1);
  // Set only after a frame without it, so the rig has settled on the origin before the target
  // moves.
  rig->damping = {0.5f, 0.5f, 0.5f};
  target->transform().SetPosition({4, 0, 0});
  RunFrames(1);
  // Despite its name this is the ground already covered, not the gap that remains: under 1 of the
  // 4 units after one frame.
  float lag = rig->TrackedPoint().x;
  EXPECT_GT(lag, 0.0f);
  EXPECT_LT(lag, 1.0f);
  RunFrames(60);
  EXPECT_NEAR(rig->TrackedPoint().x, 4.0f, 0.05f);

  rig->damping = {0, 0, 0};
  target->transform().SetPosition({-3, 1, 2});
  RunFrames(1);
  EXPECT_TRUE(Vec3::Approximately(rig->TrackedPoint(), {-3, 1, 2}, 1e-4f));
}

TEST_F(VirtualCameraTest, NoiseTremblesOnlyWithGainAndWithinItsAmplitude) {
  rig->cameraDistance = 10;
  RunFrames(1);
  Quaternion still = camera->transform().rotation();
  RunFrames(3);
  EXPECT_LT(Quat::Angle(still, camera->transform().rotation()), 1e-3f);

  rig->noise.AmplitudeGain = 2.0f;
  // The largest angle of 120 frames is kept, because a single frame may catch the noise close to
  // zero.
  float maxAngle = 0.0f;
  for (int i = 0; i < 120; ++i) {
    RunFrames(1);
    maxAngle = std::max(maxAngle, Quat::Angle(still, camera->transform().rotation()));
  }
  EXPECT_GT(maxAngle, 0.2f);
  // Pitch, yaw and roll amplitudes 1, 1, 0.5 degrees times the gain.
  EXPECT_LT(maxAngle, 2.0f * 1.6f);
}

TEST_F(VirtualCameraTest, HighestPriorityRigPlacesTheCamera) {
  GameObject* other = GameObject::Create("other target");
  // The two targets are 100 units apart on x, so the mark at 50 tells which rig placed the camera.
  other->transform().SetPosition({100, 0, 0});
  auto* cutscene = GameObject::Create("rig2")->AddComponent<VirtualCamera>();
  cutscene->SetFollow(&other->transform());
  cutscene->priority = 20;
  RunFrames(1);
  EXPECT_GT(camera->transform().position().x, 50);
  // An inactive rig no longer competes, and the fixture's rig takes the camera back on the next
  // frame.
  cutscene->gameObject().SetActive(false);
  RunFrames(1);
  EXPECT_LT(camera->transform().position().x, 50);
}

TEST_F(VirtualCameraTest, DestroyedFollowTargetLeavesTheCameraWhereItWas) {
  rig->cameraDistance = 10;
  RunFrames(1);
  Vector3 before = camera->transform().position();
  Destroy(target);
  RunFrames(2);
  // A destroyed target must read as null, not as a stale pointer.
  EXPECT_EQ(rig->Follow(), nullptr);
  EXPECT_TRUE(Vec3::Approximately(camera->transform().position(), before, 1e-4f));
}

}  // namespace
}  // namespace sv
