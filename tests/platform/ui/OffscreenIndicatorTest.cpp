#include "platform/ui/OffscreenIndicator.h"

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/IndicatorGraphic.h"
#include "platform/ui/OffscreenMarker.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITestSupport.h"

namespace sv {
namespace {

TEST(OffscreenIndicatorPlaceTest, BoxOnScreenArrowAtTheNearestEdgeOtherwise) {
  struct Case {
    Vector3 screen;
    bool onScreen;
    Vector2 position;
    float angle;
  };
  // 800 x 600, pointers 40 px from the edges.
  const Case cases[] = {
      {{400, 300, 10}, true, {400, 300}, 0},
      {{1000, 300, 10}, false, {760, 300}, 0},
      {{790, 300, 10}, false, {760, 300}, 0},  // inside the margin counts as off
      {{400, -500, 10}, false, {400, 40}, -90},
      {{100, 300, -10}, false, {760, 300}, 0},  // behind the camera: mirrored
      {{2000, 2000, 5}, false, {400 + 1600 * 260.0f / 1700, 560}, 46.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y << "," << c.screen.z);
    const auto p = OffscreenIndicator::Place(c.screen, {800, 600}, 40);
    EXPECT_EQ(p.onScreen, c.onScreen);
    EXPECT_NEAR(p.position.x, c.position.x, 0.5f);
    EXPECT_NEAR(p.position.y, c.position.y, 0.5f);
    if (!c.onScreen) EXPECT_NEAR(p.angle, c.angle, 0.1f);
  }
}

TEST(OffscreenIndicatorPlaceTest, DistanceIsWholeMetresRoundedDown) {
  const std::pair<float, const char*> cases[] = {
      {12.9f, "12 m"}, {0.0f, "0 m"}, {0.99f, "0 m"}, {1234.5f, "1234 m"}, {-1.0f, ""}};
  for (const auto& [d, text] : cases) EXPECT_EQ(OffscreenIndicator::DistanceLabel(d), text) << d;
}

class OffscreenIndicatorTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    Screen::SetSize(800, 600);
    GameObject* cam = GameObject::Create("Camera");
    cam->AddComponent<Camera>();  // at the origin, looking along +z
    RectTransform* layer = CreateUIElement("Pointers", &root());
    layer->Stretch();
    indicator = layer->gameObject().AddComponent<OffscreenIndicator>();
  }
  OffscreenMarker* MarkerAt(Vector3 p) {
    GameObject* go = GameObject::Create("target");
    go->transform().SetPosition(p);
    return go->AddComponent<OffscreenMarker>();
  }
  IndicatorGraphic* Shape(int i) {
    return indicator->transform()
        .GetChild(i)
        ->gameObject()
        .GetComponentInChildren<IndicatorGraphic>();
  }
  Text* Label(int i) {
    return indicator->transform().GetChild(i)->gameObject().GetComponentInChildren<Text>();
  }
  OffscreenIndicator* indicator = nullptr;
};

TEST_F(OffscreenIndicatorTest, EnabledMarkersGetPointersDisabledOnesLoseThem) {
  OffscreenMarker* ahead = MarkerAt({0, 0, 12.9f});
  OffscreenMarker* behind = MarkerAt({0, 0, -30});
  RunFrames(1);
  ASSERT_EQ(indicator->ShownCount(), 2);
  EXPECT_EQ(Shape(0)->shape, IndicatorGraphic::Shape::Box);
  EXPECT_EQ(Label(0)->text, "12 m");
  EXPECT_EQ(Shape(1)->shape, IndicatorGraphic::Shape::Arrow);
  ahead->SetEnabled(false);
  RunFrames(1);
  EXPECT_EQ(indicator->ShownCount(), 1);
  EXPECT_EQ(Shape(0)->shape, IndicatorGraphic::Shape::Arrow);
  EXPECT_FALSE(indicator->transform().GetChild(1)->gameObject().activeSelf());
  behind->showArrow = false;  // a marker that wants no arrow shows nothing off screen
  RunFrames(1);
  EXPECT_EQ(indicator->ShownCount(), 0);
}

// Two stones side by side far off give pointers at nearly one point: the nearer one's
// distance reads in full and the farther one's never covers it (moved or left out, its
// pointer stays). A panel over a marked object moves the pointer out to its edge, as an
// arrow pointing at the object; a layer over the whole screen is no panel.
TEST_F(OffscreenIndicatorTest, DistancesNeverCoverEachOtherAndPanelsStayClear) {
  Rect panelRect;
  const auto labelRect = [&](int i) {
    auto* root = indicator->transform().GetChild(i)->gameObject().GetComponent<RectTransform>();
    auto* label = Label(i)->GetComponent<RectTransform>();
    const Vector2 at = root->anchoredPosition + label->anchoredPosition;
    return Rect::MinMax(at - label->sizeDelta * 0.5f, at + label->sizeDelta * 0.5f);
  };
  const auto overlap = [](const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  };
  MarkerAt({0.3f, -2, 16});
  MarkerAt({0, -1, 7});  // enabled second, nearer
  RunFrames(2);
  ASSERT_EQ(indicator->ShownCount(), 2);
  ASSERT_TRUE(Label(1)->gameObject().activeSelf());
  EXPECT_EQ(Label(1)->text, "7 m");
  EXPECT_EQ(Shape(0)->shape, IndicatorGraphic::Shape::Box);  // both brackets stay
  EXPECT_EQ(Shape(1)->shape, IndicatorGraphic::Shape::Box);
  if (Label(0)->gameObject().activeSelf()) EXPECT_FALSE(overlap(labelRect(0), labelRect(1)));

  // A panel drawn over the middle of the screen, where a third stone is.
  RectTransform* panel = CreateUIElement("QuestPanel", &root());
  panel->Place({0.5f, 0.5f}, {300, 160});
  panel->gameObject().AddComponent<Image>();
  RectTransform* layer = CreateUIElement("Blink", &root());
  layer->Stretch();
  layer->gameObject().AddComponent<Image>();
  for (OffscreenMarker* m : std::vector<OffscreenMarker*>(OffscreenMarker::All()))
    m->SetEnabled(false);
  MarkerAt({0, 0, 10});
  RunFrames(2);
  panelRect = panel->canvasRect();
  ASSERT_GT(panelRect.width, 0.0f);
  ASSERT_EQ(indicator->ShownCount(), 1);
  auto* pointer = indicator->transform().GetChild(0)->gameObject().GetComponent<RectTransform>();
  const Vector2 at = pointer->anchoredPosition;
  EXPECT_FALSE(panelRect.Contains(at)) << at.x << "," << at.y;
  EXPECT_FALSE(overlap(labelRect(0), panelRect));
  EXPECT_EQ(Shape(0)->shape, IndicatorGraphic::Shape::Arrow);
  const float rad = Shape(0)->angle * 3.14159265f / 180.0f;
  const Vector2 toCentre = panelRect.center() - at;
  EXPECT_GT(glm::dot(Vector2(std::cos(rad), std::sin(rad)), glm::normalize(toCentre)), 0.9f);
}

}  // namespace
}  // namespace sv
