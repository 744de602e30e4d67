/*
 * Checks how a camera maps world points to pixels and pixels back to rays, and how the main camera
 * is chosen. Expected pixels follow from the 800 by 600 screen set before each test, whose middle
 * is (400, 300), or from the size of a target texture.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

class CameraTest : public EngineTest {
 protected:
  // The size is set after the base set-up, and the pixel numbers in these tests depend on it.
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(800, 600);
  }
  Camera* MakeCamera(Vector3 position = {0, 0, 0}, Vector3 euler = {0, 0, 0}) {
    GameObject* go = GameObject::Create("cam");
    go->transform().SetPositionAndRotation(position, Quat::Euler(euler));
    return go->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, ScreenKeepsTheWorldsRightAndUpAndIsNotMirrored) {
  Camera* cam = MakeCamera();
  Vector3 ahead = cam->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(ahead.x, 400, 1e-3);
  EXPECT_NEAR(ahead.y, 300, 1e-3);
  // The z of a screen point is the depth ahead of the camera in world units, not a 0 to 1 depth
  // value.
  EXPECT_NEAR(ahead.z, 10, 1e-4);
  Vector3 right = cam->WorldToScreenPoint({2, 0, 10});
  Vector3 up = cam->WorldToScreenPoint({0, 2, 10});
  EXPECT_GT(right.x, 400);  // +x is right on screen
  EXPECT_NEAR(right.y, 300, 1e-3);
  EXPECT_GT(up.y, 300);  // +y is up (bottom-left origin)
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0);  // behind the camera
}

TEST_F(CameraTest, TurnedCameraLooksAlongItsOwnForward) {
  Camera* cam = MakeCamera({1, 2, 3}, {0, 90, 0});  // yaw 90: forward is +x
  // Ten units along +x from the camera at x 1, so it lands mid-screen at depth 10.
  Vector3 p = cam->WorldToScreenPoint({11, 2, 3});
  EXPECT_NEAR(p.x, 400, 1e-3);
  EXPECT_NEAR(p.y, 300, 1e-3);
  EXPECT_NEAR(p.z, 10, 1e-4);
  // Its right is world -z.
  EXPECT_GT(cam->WorldToScreenPoint({11, 2, 1}).x, 400);
}

TEST_F(CameraTest, RayThroughAPixelProjectsBackOntoThatPixel) {
  for (bool ortho : {false, true}) {
    Camera* cam = MakeCamera({3, -1, 2}, {20, -35, 10});
    cam->orthographic = ortho;
    cam->fieldOfView = 50;
    // Pixels off the centre are needed, since a mirrored or flipped ray would still pass at (400,
    // 300).
    for (Vector2 px : {Vector2(400, 300), Vector2(0, 0), Vector2(799, 599), Vector2(120, 480)}) {
      Ray ray = cam->ScreenPointToRay(px);
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5);
      // Two distances test the direction as well as the origin.
      for (float d : {1.0f, 25.0f}) {
        Vector3 back = cam->WorldToScreenPoint(ray.GetPoint(d));
        EXPECT_NEAR(back.x, px.x, 0.05f) << "ortho " << ortho << " d " << d;
        EXPECT_NEAR(back.y, px.y, 0.05f) << "ortho " << ortho << " d " << d;
      }
    }
    // Removed at once so the perspective camera is gone before the orthographic pass.
    DestroyImmediate(&cam->gameObject());
  }
}

TEST_F(CameraTest, CentreRayStartsOnTheNearPlaneAlongForward) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 180, 0});
  cam->nearClipPlane = 0.5f;
  Ray ray = cam->ScreenPointToRay({400, 300});
  EXPECT_TRUE(Vec3::Approximately(ray.direction, {0, 0, -1}, 1e-5f));
  // The origin lies 0.5 ahead of the camera, not at its position.
  EXPECT_TRUE(Vec3::Approximately(ray.origin, {0, 0, -0.5f}, 1e-5f));
}

TEST_F(CameraTest, HighestDepthScreenCameraIsMainAndGivesWayWhenDeactivated) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* gameplay = MakeCamera();
  Camera* cutscene = MakeCamera();
  cutscene->depth = 5;
  Camera* icons = MakeCamera();
  // Has the highest depth but draws into a texture, so it must not become main.
  icons->depth = 50;
  icons->targetTexture = std::make_shared<RenderTexture>(16, 16);
  EXPECT_EQ(Camera::main(), cutscene);
  cutscene->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), gameplay);
  cutscene->gameObject().SetActive(true);
  EXPECT_EQ(Camera::main(), cutscene);
}

TEST_F(CameraTest, TargetTextureSetsThePixelSizeAndAspect) {
  Camera* cam = MakeCamera();
  cam->targetTexture = std::make_shared<RenderTexture>(256, 128);
  EXPECT_EQ(cam->pixelWidth(), 256);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  // The middle is now (128, 64), half the texture's size, although the screen is still 800 by 600.
  Vector3 p = cam->WorldToScreenPoint({0, 0, 4});
  EXPECT_NEAR(p.x, 128, 1e-3);
  EXPECT_NEAR(p.y, 64, 1e-3);
}

}  // namespace
}  // namespace sv
