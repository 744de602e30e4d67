/*
 * Builds small scenes, runs whole frames and then reads back what the renderer decided: the
 * visible flag of a renderer, the frame statistics, or the last pass the null device was given.
 * The fixture resets the static Graphics state before and after a test and hooks
 * Graphics::RenderFrame to the frame loop, so RunFrames both culls and draws. Two tests go round
 * the loop: the icon camera calls Render itself, and the line test hands a made-up view straight
 * to Collect.
 */
#include "platform/render/Graphics.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

// The scene side of rendering on the null device: culling, visibility and read-backs
// behave as with a GPU.
class GraphicsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Graphics::Reset();
    Screen::SetSize(640, 480);
    // RunFrames reaches the renderer through this subscription; the tests below that count draws
    // or read isVisible depend on it.
    FrameLoop::renderPhase.Subscribe([] { Graphics::RenderFrame(); });
    camera = GameObject::Create("cam")->AddComponent<Camera>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Graphics::Reset();
  }
  // The mesh is built once and shared by all cubes, while each call asks for a material of its
  // own. The sorting test relies on that: it changes the blend mode of one cube without touching
  // the others.
  MeshRenderer* Cube(Vector3 position, int layer = 0) {
    static auto mesh = [] {
      auto m = std::make_shared<Mesh>();
      // One triangle is enough, since its corners reach from -0.5 to 0.5 on each axis and so give
      // the bounds of a full unit cube.
      m->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}});
      m->SetTriangles({0, 1, 2});
      return m;
    }();
    GameObject* go = GameObject::Create("cube");
    go->layer = layer;
    go->transform().SetPosition(position);
    go->AddComponent<MeshFilter>(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(Material::Create(ShaderKind::Lit));
    return r;
  }
  Camera* camera = nullptr;
};

TEST_F(GraphicsTest, RendererIsVisibleOnlyInsideACamerasView) {
  MeshRenderer* ahead = Cube({0, 0, 10});
  MeshRenderer* behind = Cube({0, 0, -10});
  MeshRenderer* beyondFar = Cube({0, 0, 2000});
  MeshRenderer* otherLayer = Cube({0, 0, 5}, 3);
  // Clears bit 3 and leaves the others set. The cube on layer 3 stands at z 5, well in view, so
  // only the mask can keep it out.
  camera->cullingMask = ~(1u << 3);
  RunFrames(1);
  EXPECT_TRUE(ahead->isVisible());
  EXPECT_FALSE(behind->isVisible());
  EXPECT_FALSE(beyondFar->isVisible());
  EXPECT_FALSE(otherLayer->isVisible());
  EXPECT_EQ(Graphics::stats().drawn, 1);

  // Visibility must be worked out afresh each frame: the two cubes swap their answers after a
  // single further frame.
  ahead->SetEnabled(false);
  camera->transform().SetEulerAngles({0, 180, 0});  // now the one behind is ahead
  RunFrames(1);
  EXPECT_FALSE(ahead->isVisible());
  EXPECT_TRUE(behind->isVisible());
}

TEST_F(GraphicsTest, AViewHiddenByTheInterfaceIsCulledButNotDrawn) {
  MeshRenderer* ahead = Cube({0, 0, 10});
  auto& device = static_cast<NullGraphicsDevice&>(Graphics::device());
  // The flag is raised from inside the frame, just before rendering. The test later removes only
  // this handler and never lowers the flag, so a hidden view has to be announced again for each
  // frame.
  int token = Graphics::beforeRender.Subscribe([] { Graphics::viewHidden = true; });
  RunFrames(1);
  EXPECT_TRUE(ahead->isVisible());
  EXPECT_EQ(device.passCount, 0);
  EXPECT_EQ(Graphics::stats().drawCalls, 0);
  Graphics::beforeRender.Unsubscribe(token);
  RunFrames(1);  // uncovered: drawn again, the same frame
  EXPECT_EQ(device.passCount, 1);
  EXPECT_EQ(Graphics::stats().drawCalls, 1);
}

TEST_F(GraphicsTest, WithoutACameraNothingIsVisible) {
  MeshRenderer* r = Cube({0, 0, 10});
  RunFrames(1);
  // Shows that the flag was really set, so the check after the camera goes inactive proves that it
  // is cleared even with no camera left to cull for.
  ASSERT_TRUE(r->isVisible());
  camera->gameObject().SetActive(false);
  RunFrames(1);
  EXPECT_FALSE(r->isVisible());
}

TEST_F(GraphicsTest, NullReadBackHoldsTheClearColourSoIconsComeOutTransparent) {
  GameObject* go = GameObject::Create("iconcam");
  Camera* icon = go->AddComponent<Camera>();
  icon->backgroundColor = Color::clear();
  icon->targetTexture = std::make_shared<RenderTexture>(4, 2);
  icon->Render();
  std::vector<uint8_t> px = icon->targetTexture->ReadPixels();
  // 4 by 2 pixels of 4 bytes make 32 bytes. The test stops here on a wrong size, because the loop
  // below would pass on an empty buffer.
  ASSERT_EQ(px.size(), 4u * 2u * 4u);
  for (uint8_t b : px) EXPECT_EQ(b, 0);
  auto tex = icon->targetTexture->ToTexture2D();
  EXPECT_EQ(tex->width(), 4);
  EXPECT_EQ(tex->GetPixel(3, 1), Color32(0, 0, 0, 0));
}

TEST_F(GraphicsTest, LineRibbonFacesTheCameraAndBlendsWidthAndColour) {
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->SetPositions({{-1, 0, 10}, {1, 0, 10}});
  line->startWidth = 0.2f;
  line->endWidth = 0.6f;
  line->startColor = {1, 0, 0, 1};
  line->endColor = {0, 0, 1, 1};
  CameraPass pass;
  // A view from the origin along +z, with x to the right and y up, so the line at z 10 is seen
  // square on.
  CameraView view{camera, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  line->Collect(view, pass);
  ASSERT_EQ(pass.dynamic.size(), 1u);
  const auto& v = pass.dynamic[0].vertices;
  // Two points make one segment: vertices 0 and 1 lie at its start, 2 and 3 at its end, and two
  // triangles of 3 indices join them.
  ASSERT_EQ(v.size(), 4u);
  // Viewed head-on the ribbon spreads in y (across the screen), not toward the camera.
  EXPECT_NEAR(std::abs(v[0].position.y - v[1].position.y), 0.2f, 1e-5);
  EXPECT_NEAR(std::abs(v[2].position.y - v[3].position.y), 0.6f, 1e-5);
  EXPECT_NEAR(v[0].position.z, 10.0f, 1e-5);
  EXPECT_EQ(v[0].color, Color32(255, 0, 0));
  EXPECT_EQ(v[3].color, Color32(0, 0, 255));
  EXPECT_EQ(pass.dynamic[0].indices.size(), 6u);
}

TEST_F(GraphicsTest, TransparentItemsAreSortedFarToNear) {
  // Created in the order 5, 20, 10, which is sorted neither way, so the expected 20, 10, 5 can't
  // come from creation order.
  for (float z : {5.0f, 20.0f, 10.0f}) {
    MeshRenderer* r = Cube({0, 0, z});
    r->sharedMaterial()->blend = BlendMode::Transparent;
  }
  // Lies between the transparent cubes in depth, yet must land in the opaque list.
  Cube({0, 0, 12})->sharedMaterial()->blend = BlendMode::Opaque;
  RunFrames(1);
  const CameraPass& pass = static_cast<NullGraphicsDevice&>(Graphics::device()).lastPass;
  ASSERT_EQ(pass.transparent.size(), 3u);
  EXPECT_EQ(pass.opaque.size(), 1u);
  EXPECT_GT(pass.transparent[0].distance, pass.transparent[1].distance);
  EXPECT_GT(pass.transparent[1].distance, pass.transparent[2].distance);
}

}  // namespace
}  // namespace sv
