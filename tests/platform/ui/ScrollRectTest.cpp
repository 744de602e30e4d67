#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/time/Time.h"
#include "UITestSupport.h"

namespace sv {
namespace {

// A 200 x 100 horizontal view at the canvas centre with 1000-wide content, left-aligned.
class ScrollRectTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    view = Box("view", {400, 300}, {200, 100});
    view->gameObject().AddComponent<RectMask2D>();
    content = CreateUIElement("content", view);
    content->anchorMin = content->anchorMax = {0, 0.5f};
    content->pivot = {0, 0.5f};
    content->sizeDelta = {1000, 100};
    scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->content.Reset(content);
    scroll->vertical = false;
    Canvas::ForceUpdateCanvases();
  }
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, DragMovesContentAndFlingDeceleratesWithInertia) {
  std::vector<float> positions;
  scroll->onValueChanged.AddListener([&](Vector2 p) { positions.push_back(p.x); });
  Down(Screen({450, 300}));
  // The drag starts once past the threshold; the content follows from there.
  for (float x : {430.0f, 410.0f, 390.0f, 370.0f}) MoveTo(Screen({x, 300}));
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, -60);
  EXPECT_FALSE(positions.empty());
  Up(Screen({370, 300}));
  const float v0 = scroll->velocity().x;
  ASSERT_LT(v0, -300.0f);  // 20 units a frame at 60 frames a second, smoothed
  float x0 = content->anchoredPosition.x;
  EXPECT_LT(x0, -60.0f);  // still moving left after the release

  // One second later the speed has dropped by the deceleration rate (frame-rate independent).
  RunFrames(60);
  EXPECT_NEAR(scroll->velocity().x, v0 * 0.135f, std::abs(v0) * 0.02f);
  EXPECT_LT(content->anchoredPosition.x, x0);
  RunFrames(600);
  EXPECT_EQ(scroll->velocity().x, 0.0f);
  EXPECT_NEAR(scroll->normalizedPosition().x, -content->anchoredPosition.x / 800, 1e-4);
}

TEST_F(ScrollRectTest, WithoutInertiaTheContentStopsOnRelease) {
  scroll->inertia = false;
  Drag(Screen({450, 300}), Screen({350, 300}), 4);
  RunFrames(10);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, -75);  // measured from where the drag began
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
}

TEST_F(ScrollRectTest, ElasticPullsBackPastTheEdgeAndDragsRubberBand) {
  scroll->inertia = false;
  // Dragging 100 to the right past the left edge moves less than 100.
  Down(Screen({400, 300}));
  MoveTo(Screen({450, 300}));
  MoveTo(Screen({500, 300}));
  float stretched = content->anchoredPosition.x;
  EXPECT_GT(stretched, 0.0f);
  EXPECT_LT(stretched, 100.0f);
  Up(Screen({500, 300}));
  RunFrames(120);
  EXPECT_NEAR(content->anchoredPosition.x, 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEdgesAndNormalizedPositionSetsContent) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Drag(Screen({400, 300}), Screen({600, 300}));
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
  scroll->SetHorizontalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, -800);
  scroll->SetHorizontalNormalizedPosition(0.25f);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, -200);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.25f);
  // A fling to the far end stops at the right edge.
  scroll->SetVelocity({-50000, 0});
  RunFrames(120);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, -800);
}

TEST_F(ScrollRectTest, ScrollsOnRealTimeWhileTheGameClockIsStopped) {
  Time::SetTimeScale(0);
  scroll->SetVelocity({-600, 0});
  RunFrames(10);
  EXPECT_LT(content->anchoredPosition.x, -50.0f);
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace sv

namespace sv {
namespace {

// A vertical list: a 1000-high content hanging from the top of a 200-high view.
using VerticalScrollRectTest = UITest;

TEST_F(VerticalScrollRectTest, StartsAtTheTopAndClampsAtBothEnds) {
  RectTransform* view = Box("view", {400, 300}, {100, 200});
  RectTransform* content = CreateUIElement("content", view);
  content->anchorMin = content->anchorMax = {0.5f, 1};
  content->pivot = {0.5f, 1};
  content->sizeDelta = {100, 1000};
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->content.Reset(content);
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->inertia = false;
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

  Down(Screen({400, 250}));
  for (float y : {270.0f, 290.0f, 310.0f, 330.0f, 350.0f}) MoveTo(Screen({400, y}));
  Up(Screen({400, 350}));
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 80);  // up by the drag after the threshold
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1 - 80.0f / 800);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);

  Drag(Screen({400, 300}), Screen({400, 100}));  // down past the top: held at the edge
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 800);
}

}  // namespace
}  // namespace sv
