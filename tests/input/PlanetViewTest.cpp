#include "input/InputSystem.h"

#include "guidance/BlinkUI.h"
#include "input/CutsceneInput.h"
#include "platform/ui/CanvasGroup.h"
#include "input/InputPaused.h"
#include "input/InputRotator.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/timeline/Timeline.h"
#include "player/GameplayFixture.h"
#include "scenes/ObjectTemplates.h"

namespace sv {
namespace {

using PlanetViewTest = GameplayTest;

TEST_F(PlanetViewTest, ATenthOfAPixelMakesADragNotATap) {
  const Vector3 before = player->destinationTarget->position();
  const Vector2 p = ScreenOf(GroundNear(6.0f));
  int ups = 0;
  view->touchField->OnTouchUp.Subscribe([&] { ++ups; });
  Press(p);
  MoveTo(p + Vector2(0.1f, 0));
  Release(p + Vector2(0.1f, 0));
  EXPECT_EQ(ups, 1);  // the touch-up is heard, but it is no tap
  EXPECT_NEAR(view->touchField->GetDragDistance(), 0.1f, 1e-4f);
  EXPECT_EQ(player->destinationTarget->position(), before);
}

TEST_F(PlanetViewTest, ADragOrbitsTheCamera) {
  const float h = view->virtualCamera->m_XAxis.value;
  const Vector3 camBefore = view->mainCamera->transform().position();
  Press({640, 360});
  for (int i = 1; i <= 10; ++i) MoveTo({640.0f + 20 * i, 360});
  Release({840, 360});
  RunFrames(30);
  EXPECT_GT(std::abs(Mathf::DeltaAngle(h, view->virtualCamera->m_XAxis.value)), 5.0f);
  const Vector3 centre = planet->transform().position();
  // Still circling the planet centre at the wanted distance.
  const Vector3 cam = view->mainCamera->transform().position();
  EXPECT_GT(glm::length(cam - camBefore), 1.0f);
  EXPECT_NEAR(glm::length(cam - centre), view->_targetDistance, 1.0f);
}

TEST_F(PlanetViewTest, ZoomStaysWithinItsRangeAndSetsTheCameraDistance) {
  InputTouch* touch = view->touchField;
  struct Case {
    float wheel;
    float zoom;
  };
  for (const Case& c : {Case{-500, 20}, Case{500, -10}, Case{-3, -7}}) {
    Input::QueueScroll({0, c.wheel});
    RunFrames(1);
    EXPECT_FLOAT_EQ(touch->GetZoomValue(), c.zoom) << c.wheel;
  }
  // A fast pinch closing the fingers zooms out, and not past the end.
  Input::QueuePinch(true, {640, 360}, 900);
  RunFrames(1);
  for (float spread = 900; spread >= 20; spread -= 110) {
    Input::QueuePinch(true, {640, 360}, spread);
    RunFrames(1);
    EXPECT_LE(touch->GetZoomValue(), InputTouch::kMaxZoom);
  }
  EXPECT_FLOAT_EQ(touch->GetZoomValue(), InputTouch::kMaxZoom);
  Input::QueuePinch(false, {640, 360}, 20);
  RunFrames(60);
  EXPECT_FLOAT_EQ(view->_targetDistance, 20 + InputSystem::kFootHeight + planet->GetRadius());
  EXPECT_NEAR(view->virtualCamera->cameraDistance, view->_targetDistance, 0.01f);
}

TEST_F(PlanetViewTest, LiftingThePinchFingersIsNoTap) {
  const Vector3 before = player->destinationTarget->position();
  int ups = 0;
  view->touchField->OnTouchUp.Subscribe([&] { ++ups; });
  Input::QueuePinch(true, {640, 360}, 200);
  RunFrames(1);
  for (int i = 1; i <= 5; ++i) {
    Input::QueuePinch(true, {640, 360}, 200.0f + 40 * i);
    RunFrames(1);
  }
  Input::QueuePinch(false, {640, 360}, 400);
  RunFrames(5);
  EXPECT_EQ(ups, 0);
  EXPECT_FALSE(view->touchField->isZooming);
  EXPECT_EQ(player->destinationTarget->position(), before);
  EXPECT_LT(view->touchField->GetZoomValue(), 0.0f);  // spreading zooms in
}

TEST_F(PlanetViewTest, FollowCameraAnglesAboveAndBelowTheHorizontalPlane) {
  const Vector3 centre = planet->transform().position();
  struct Case {
    Vector3 direction;
    float vertical;
  };
  const float s30 = 0.5f, c30 = std::sqrt(3.0f) / 2;
  for (const Case& c : {Case{{c30, s30, 0}, 30}, Case{{0, -s30, c30}, -30}, Case{{0, 1, 0}, 0}}) {
    const Vector3 target = centre + c.direction * planet->GetRadius();
    EXPECT_NEAR(InputSystem::FollowAngles(target, centre, {0, 0, 1}).y, c.vertical, 1e-3f);
    view->FollowCamera(target, 0.0f);
    RunFrames(4);
    EXPECT_FALSE(view->IsTurningCamera());
    EXPECT_NEAR(view->virtualCamera->m_YAxis.value, c.vertical, 1e-3f);
    if (c.vertical == 0) continue;  // straight above the centre only the pitch is defined
    // The camera ends on the target's side, looking at the centre through it.
    const Vector3 cam = view->mainCamera->transform().position();
    EXPECT_GT(glm::dot(Vec3::Normalize(cam - centre), c.direction), 0.999f) << c.vertical;
  }
}

TEST_F(PlanetViewTest, TapsOnPanelsNeverReachTheWorld) {
  const Vector3 before = player->destinationTarget->position();
  // The pause button sits in the top-left corner of the planet view's panel.
  Tap({40, 720 - 40});
  EXPECT_TRUE(InputPaused::Instance->ModeEnabled());
  EXPECT_EQ(player->destinationTarget->position(), before);
}

// Something one walks up to, like a building: a solid box standing on the ground.
struct Crate : Component, IObjectClickable {
  void OnClick() override {}
  bool CanWalk() override { return true; }
  std::function<void()> OnDestinatedEvent() override { return [] {}; }
};

// The walk to a tapped object ends 2 units from what its box covers of the ground; the
// measure is kept with the object, and taken again once it stands elsewhere or its volumes
// changed.
TEST_F(PlanetViewTest, ArrivalCountsFromTheTappedObjectsFootprintMeasuredAgainWhenItChanges) {
  GameObject* go = GameObject::Create("Crate", nullptr, false);
  go->layer = ObjectLayers::kBuildings;
  auto* crate = go->AddComponent<Crate>();
  auto* box = go->AddComponent<BoxCollider>();
  box->center = {0, 0.5f, 0};
  go->SetActive(true);
  struct Case {
    float along;      // where it stands: units from the astronaut, eastwards
    Vector3 size;     // its box
    bool forget;      // its volumes changed in place
    float footprint;  // half the box's diagonal across the ground
  };
  const Case cases[] = {
      {6, {4, 1, 2}, false, std::sqrt(5.0f)},
      {-6, {2, 1, 2}, false, std::sqrt(2.0f)},  // moved, and smaller
      {-6, {6, 1, 8}, true, 5.0f},              // grown where it stands
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size.x);
    const Vector3 at = GroundNear(std::abs(c.along), {c.along > 0 ? 1.0f : -1.0f, 0, 0});
    const Vector3 up = planet->GetNormalFromPoint(at);
    go->transform().SetPositionAndRotation(at, Quat::FromToRotation({0, 1, 0}, up));
    box->size = c.size;
    if (c.forget) crate->ForgetFootprint();
    view->FollowCamera(at, 0.1f);
    RunFrames(60);
    Tap(ScreenOf(at + up * 0.5f));
    ASSERT_TRUE(crate->footprint);
    EXPECT_NEAR(player->arrivalDistance, Player::kArriveDistance + c.footprint, 1e-3f);
  }
}

TEST_F(PlanetViewTest, PauseStopsGameTimeAndAnyOtherModeRestoresIt) {
  BaseInputMode::SelectMode(InputPaused::Instance);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  const float t = Time::time();
  RunFrames(30);
  EXPECT_EQ(Time::time(), t);
  BaseInputMode::SelectMode(CutsceneInput::Instance);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  BaseInputMode::SelectMode(InputPaused::Instance);
  InputPaused::Instance->Resume();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(view->ModeEnabled());
}

TEST_F(PlanetViewTest, ASecondStartCutsceneOnlyLogs) {
  CutsceneInput* cutscene = CutsceneInput::Instance;
  LogCapture log;
  cutscene->StartCutscene();
  RunFrames(60);
  const double t = cutscene->director->time();
  cutscene->StartCutscene();
  EXPECT_EQ(log.Count("Start cutscene..."), 2);
  EXPECT_EQ(cutscene->director->time(), t);  // not started over
  EXPECT_TRUE(cutscene->IsPlaying());
  EXPECT_TRUE(cutscene->ModeEnabled());
  EXPECT_FALSE(player->gameObject().activeSelf());
  EXPECT_TRUE(cutscene->cutsceneCamera->activeSelf());
}

TEST_F(PlanetViewTest, SkipWithoutEventEndsTheCutsceneInTheSameFrame) {
  CutsceneInput* cutscene = CutsceneInput::Instance;
  int ended = 0;
  cutscene->onCutsceneEnded.Subscribe([&] { ++ended; });
  cutscene->StartCutscene();
  RunFrames(30);
  cutscene->SkipCutscene(false);
  EXPECT_FALSE(cutscene->IsPlaying());
  EXPECT_EQ(cutscene->director->time(), cutscene->director->duration());
  EXPECT_FALSE(cutscene->cutsceneCamera->activeSelf());
  EXPECT_TRUE(player->gameObject().activeSelf());
  EXPECT_TRUE(view->ModeEnabled());
  EXPECT_EQ(ended, 0);
}

TEST_F(PlanetViewTest, SkipWithEventBlinksAndEndsSevenTenthsOfASecondLater) {
  CutsceneInput* cutscene = CutsceneInput::Instance;
  int ended = 0;
  cutscene->onCutsceneEnded.Subscribe([&] { ++ended; });
  cutscene->StartCutscene();
  RunFrames(10);
  cutscene->SkipCutscene(true);
  RunFrames(30);                // half a second
  cutscene->SkipCutscene(true);  // ignored: a cutscene is skipped once
  EXPECT_TRUE(cutscene->IsPlaying());
  ASSERT_TRUE(BlinkUI::instance && BlinkUI::instance->canvasGroup);
  EXPECT_GT(BlinkUI::instance->canvasGroup->alpha, 0.5f);  // the screen is blinking
  RunFrames(13);  // 0.72 s
  EXPECT_FALSE(cutscene->IsPlaying());
  EXPECT_TRUE(view->ModeEnabled());
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace sv

namespace sv {
namespace {

TEST_F(PlanetViewTest, ARotatorSpinsItsObjectWithTheDragAndKeepsTheTiltInRange) {
  GameObject* spun = GameObject::Create("Spun");
  auto* rotator = GameObject::Create("Rotator")->AddComponent<InputRotator>();
  rotator->inputTouch = view->touchField;
  rotator->SetRotationObject(spun);
  RunFrames(1);
  Press({400, 300});
  for (int i = 1; i <= 20; ++i) MoveTo({400.0f + 10 * i, 300.0f - 60 * i});
  Release({600, -900});
  // The scaled drag turns it; a long drag down tilts it to the end of its range and no further.
  EXPECT_GT(rotator->axisRotation.x, 0.0f);
  EXPECT_FLOAT_EQ(rotator->axisRotation.y, 90.0f);
  const Quaternion expected = Quat::Euler({90.0f, rotator->axisRotation.x, 0.0f});
  EXPECT_GT(std::abs(glm::dot(spun->transform().localRotation(), expected)), 0.9999f);
}

}  // namespace
}  // namespace sv
