#include <algorithm>
#include <limits>

#include "input/CutsceneInput.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UIGeometry.h"
#include "player/GameplayFixture.h"

namespace sv {
namespace {

// How a new player first sees the astronaut: big enough to read at 1280 x 720 and at
// 720 x 1280, and kept in view by the camera when a walk takes him away from the middle.
class CameraFramingTest : public GameplayTest {
 protected:
  void BeforeScene() override { EnterNewWorld("Framing", 4242); }

  // The screen rectangle (pixels) of every vertex of the astronaut's meshes.
  Rect AstronautOnScreen() const {
    Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (MeshFilter* filter : player->gameObject().GetComponentsInChildren<MeshFilter>()) {
      if (!filter->sharedMesh) continue;
      for (const Vector3& v : filter->sharedMesh->vertices()) {
        const Vector3 s =
            view->mainCamera->WorldToScreenPoint(filter->transform().TransformPoint(v));
        lo = glm::min(lo, Vector2(s.x, s.y));
        hi = glm::max(hi, Vector2(s.x, s.y));
      }
    }
    return Rect::MinMax(lo, hi);
  }
  void EndOpening() {
    CutsceneInput::Instance->SkipCutscene(true);
    RunFrames(150);
  }
};

TEST_F(CameraFramingTest, TheAstronautIsReadableInBothOrientations) {
  EndOpening();
  float landscape = 0;
  for (Vector2 size : {Vector2(1280, 720), Vector2(720, 1280)}) {
    Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    RunFrames(60);
    const Rect r = AstronautOnScreen();
    // Held upright the view keeps its width: the astronaut reads the same, with the same
    // ground beside him, not a close-up of him alone.
    if (size.x > size.y) landscape = r.height;
    else EXPECT_NEAR(r.height, landscape, landscape * 0.25f);
    EXPECT_GE(std::max(r.width, r.height), 40.0f) << size.x << " x " << size.y;
    EXPECT_GE(r.height, 40.0f) << size.x << " x " << size.y;
    EXPECT_TRUE(Rect(0, 0, size.x, size.y).Contains(r.center())) << size.x << " x " << size.y;
  }
}

TEST_F(CameraFramingTest, AWalkOutOfTheMiddleIsFollowed) {
  EndOpening();
  // A walk to the edge of the view: on arrival the astronaut is back near the middle.
  const Vector3 goal = GroundNear(16.0f, {1, 0, 0});
  player->SetDestination(goal);
  bool leftTheMiddle = false;
  for (int i = 0; i < 900; ++i) {
    RunFrames(1);
    const Vector3 s = view->mainCamera->WorldToScreenPoint(player->GetPosition());
    ASSERT_GT(s.z, 0);
    const float off = std::abs(s.x - 640.0f) / 640.0f;
    leftTheMiddle |= off > InputSystem::kFollowMargin;
    // Never near the rim of the view, let alone out of it.
    ASSERT_LT(off, 0.8f) << "frame " << i;
    ASSERT_LT(std::abs(s.y - 360.0f) / 360.0f, 0.8f) << "frame " << i;
    if (glm::length(player->GetPosition() - goal) < 0.5f && player->agent->currentSpeed() < 0.01f) break;
  }
  EXPECT_TRUE(leftTheMiddle) << "the walk never needed the camera";
  RunFrames(90);
  const Vector3 s = view->mainCamera->WorldToScreenPoint(player->GetPosition());
  EXPECT_LT(std::abs(s.x - 640.0f) / 640.0f, InputSystem::kFollowMargin);
  EXPECT_LT(std::abs(s.y - 360.0f) / 360.0f, InputSystem::kFollowMargin);
}

}  // namespace
}  // namespace sv
