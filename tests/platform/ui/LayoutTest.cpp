/*
 * Checks how elements under the fixture's 800 x 600 canvas get their rectangles and how text is
 * measured, wrapped and shortened. Most tests follow one order: build a small tree, set the
 * fields, call Canvas::ForceUpdateCanvases, then compare rectangles with values worked out by
 * hand. Elements that carry a layout group or a text are created inactive and switched on once
 * configured. Canvas rectangles have y up and equal screen pixels while the scale is 1; the scaler
 * test is the one that changes the scale.
 */
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIFonts.h"
#include "UITestSupport.h"

namespace sv {
namespace {

class LayoutTest : public UITest {};

TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceRectangles) {
  // Stretched with margins: fills the canvas less 10 left/bottom and 20 right/top.
  RectTransform* panel = CreateUIElement("panel", &root());
  panel->Stretch({10, 10}, {20, 20});
  // Fixed box anchored to the panel's upper-right corner, pivot at its own upper-right.
  RectTransform* corner = CreateUIElement("corner", panel);
  corner->Place({1, 1}, {50, 30}, {-5, -5});
  // The offset runs from the anchor to the pivot: the panel's corner (780, 580) less 5 puts the
  // box's upper-right at (775, 575), so it spans 725..775 by 545..575.
  corner->pivot = {1, 1};
  // Half-width column on the left of the panel.
  RectTransform* column = CreateUIElement("column", panel);
  column->anchorMin = {0, 0};
  column->anchorMax = {0.5f, 1};
  // sizeDelta is added to the span between the anchors, so zero gives exactly half the panel's
  // width, 770 / 2 = 385.
  column->sizeDelta = {0, 0};
  Canvas::ForceUpdateCanvases();

  EXPECT_EQ(panel->canvasRect(), Rect(10, 10, 770, 570));
  EXPECT_EQ(corner->canvasRect(), Rect(780 - 5 - 50, 580 - 5 - 30, 50, 30));
  EXPECT_EQ(column->canvasRect(), Rect(10, 10, 385, 570));
  // Draw rectangles have y down.
  EXPECT_EQ(corner->screenRect(), Rect(725, 545, 50, 30));
  // The flip uses the top edge: 545 + 30 = 575 up from the bottom is 25 down from the top.
  EXPECT_EQ(corner->drawRect(), Rect(725, 600 - 575, 50, 30));
  EXPECT_EQ(panel->offsetMin(), Vector2(10, 10));
  // Offsets are measured from the anchors, so a right/top margin given to Stretch as 20 reads back
  // as -20.
  EXPECT_EQ(panel->offsetMax(), Vector2(-20, -20));
}

TEST_F(LayoutTest, ScaleOfTheTransformScalesAroundThePivot) {
  RectTransform* box = CreateUIElement("box", &root());
  box->Place({0.5f, 0.5f}, {100, 40});
  // 100 x 40 grows to 150 x 60 around (400, 300). The child fills the unscaled box and inherits
  // the scale, so both canvas rectangles agree.
  box->transform().SetLocalScale({1.5f, 1.5f, 1});
  RectTransform* child = CreateUIElement("child", box);
  child->Stretch();
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(box->canvasRect(), Rect(400 - 75, 300 - 30, 150, 60));
  EXPECT_EQ(child->canvasRect(), box->canvasRect());
}

TEST_F(LayoutTest, CanvasScalerMatchesWidthHeightOrBlendAndFollowsReferenceChanges) {
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {400, 600};  // screen 800 x 600
  struct Case {
    // Width ratio 800 / 400 = 2, height ratio 600 / 600 = 1. The halfway blend is geometric, the
    // square root of 2 * 1, not the average 1.5.
    float match, scale;
  } cases[] = {{0, 2.0f}, {1, 1.0f}, {0.5f, std::sqrt(2.0f)}};
  for (auto c : cases) {
    scaler->matchWidthOrHeight = c.match;
    // Read without a forced update, so the scale must follow a changed field at once.
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5) << c.match;
  }
  scaler->matchWidthOrHeight = 0;
  RectTransform* full = CreateUIElement("full", &root());
  full->Stretch();
  Canvas::ForceUpdateCanvases();
  // The element's own size is in canvas units, 800 / 2 by 600 / 2; the screen rectangle has the
  // scale multiplied back in.
  EXPECT_EQ(full->rect().size(), Vector2(400, 300));
  EXPECT_EQ(full->screenRect(), Rect(0, 0, 800, 600));

  // Portrait to landscape: the reference resolution changes at run time.
  UI::SetScreenSize({450, 800});
  scaler->referenceResolution = {800, 700};
  scaler->matchWidthOrHeight = 0;
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(canvas->scaleFactor(), 450.0f / 800.0f, 1e-5);
  EXPECT_NEAR(full->rect().width, 800, 1e-3);
  // The screen is still 450 x 800. Matching height now gives 800 / 450, and the element made
  // earlier must be laid out again to 450 units high.
  scaler->referenceResolution = {800, 450};
  scaler->matchWidthOrHeight = 1;
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(canvas->scaleFactor(), 800.0f / 450.0f, 1e-5);
  EXPECT_NEAR(full->rect().height, 450, 1e-3);
}

TEST_F(LayoutTest, HorizontalGroupSpacesChildrenWithPaddingAndAlignment) {
  RectTransform* row = CreateUIElement("row", &root(), false);
  row->Place({0, 0}, {400, 100});
  row->pivot = {0, 0};
  auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
  // The order is left, right, top, bottom; the inner area below depends on it.
  group->padding = {10, 20, 5, 15};
  group->spacing = 8;
  // With expansion off, the spare 370 - 166 = 204 is not shared out among the children, so the
  // alignment decides where they start.
  group->childForceExpandWidth = false;
  group->childForceExpandHeight = false;
  group->childAlignment = TextAnchor::MiddleCenter;
  row->gameObject().SetActive(true);
  std::vector<RectTransform*> kids;
  for (int i = 0; i < 3; ++i) {
    kids.push_back(CreateUIElement("k" + std::to_string(i), row));
    kids.back()->sizeDelta = {50, 40};
  }
  RectTransform* hidden = CreateUIElement("hidden", row, false);  // inactive: not laid out
  (void)hidden;
  Canvas::ForceUpdateCanvases();
  // Inner width 370, used 3*50 + 2*8 = 166, centred: starts at 10 + (370-166)/2 = 112.
  // Inner height 80 from y = 15 (bottom) to 95; a 40-high child centred: 35..75.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(kids[i]->canvasRect(), Rect(112 + i * 58.0f, 35, 50, 40)) << i;
  }
  EXPECT_FLOAT_EQ(group->PreferredSize(0), 30 + 166);
  // Across the row the tallest child counts, not the sum: padding 5 + 15 plus 40.
  EXPECT_FLOAT_EQ(group->PreferredSize(1), 20 + 40);

  // Switched off, the group leaves its children where they are.
  group->SetEnabled(false);
  // A group still at work would use 10 + 50 + 50 + 16 = 126 and start at 132, moving the second
  // child from 170 to 150.
  kids[0]->sizeDelta = {10, 10};
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(kids[1]->canvasRect(), Rect(112 + 58.0f, 35, 50, 40));
}

TEST_F(LayoutTest, VerticalGroupControlsChildSizeAndFitterGrowsTheContent) {
  RectTransform* list = CreateUIElement("list", &root(), false);
  list->anchorMin = list->anchorMax = {0, 1};
  // Anchor and pivot at the top left keep the top edge at 600 while the fitter changes the height,
  // so the list grows downwards.
  list->pivot = {0, 1};
  list->sizeDelta = {300, 10};
  auto* group = list->gameObject().AddComponent<VerticalLayoutGroup>();
  group->padding = {4, 4, 6, 6};
  group->spacing = 2;
  group->childControlWidth = true;
  group->childControlHeight = true;
  group->childForceExpandWidth = true;
  group->childForceExpandHeight = false;
  auto* fitter = list->gameObject().AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  list->gameObject().SetActive(true);
  float heights[] = {30, 50, 20};
  std::vector<RectTransform*> rows;
  for (float h : heights) {
    RectTransform* r = CreateUIElement("row", list);
    r->gameObject().AddComponent<LayoutElement>()->preferredHeight = h;
    rows.push_back(r);
  }
  Canvas::ForceUpdateCanvases();
  // Padding 6 + 6, rows 30 + 50 + 20, and two gaps of 2 make 116, replacing the initial 10.
  EXPECT_FLOAT_EQ(list->rect().height, 12 + 100 + 4);
  float top = 600 - 6;
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->canvasRect(), Rect(4, top - heights[i], 292, heights[i])) << i;
    // Row tops run 594, 562, 510; the last row ends at 490, 6 above the list's bottom at 484.
    top -= heights[i] + 2;
  }
}

TEST_F(LayoutTest, TextWrapsToItsWidthAndAutoSizeFits) {
  RectTransform* rt = CreateUIElement("label", &root(), false);
  rt->Place({0.5f, 0.5f}, {120, 200});
  Text* t = rt->gameObject().AddComponent<Text>();
  t->text = "one two three four five six";
  t->fontSize = 20;
  rt->gameObject().SetActive(true);
  Canvas::ForceUpdateCanvases();
  // Without a second line the width check below would prove nothing about wrapping.
  ASSERT_GT(t->Lines().size(), 1u);
  for (auto& line : t->Lines()) EXPECT_LE(Text::MeasureWidth(line, 20, false), 120.0f) << line;
  EXPECT_GT(t->PreferredSize(0), 120.0f);

  t->wrap = false;
  t->autoSize = true;
  t->minSize = 6;
  t->maxSize = 60;
  float size = t->ResolvedFontSize();
  EXPECT_LE(Text::MeasureWidth(t->text, size, false), 120.0f);
  // Fitting alone would also pass for a needlessly small size; one unit more must overflow.
  EXPECT_GT(Text::MeasureWidth(t->text, size + 1, false), 120.0f);
}

TEST_F(LayoutTest, TextsInOtherScriptsBringTheirGlyphsAndLongLinesEndInAnEllipsis) {
  ASSERT_TRUE(UIFonts::HasFallback()) << "scripts/setup installs fonts-wqy-microhei";
  const char32_t fire = 0x706B;  // the first character of "火星", Mars
  // Taken before the label exists, so glyphs its text brings in must raise it.
  const int before = UIFonts::Generation();
  RectTransform* rt = CreateUIElement("label", &root(), false);
  rt->Place({0.5f, 0.5f}, {400, 40});
  Text* t = rt->gameObject().AddComponent<Text>();
  t->text = "\u706b\u661f base";
  t->fontSize = 20;
  rt->gameObject().SetActive(true);
  Canvas::ForceUpdateCanvases();
  t->Lines();
  UI::BuildDrawData();
  EXPECT_TRUE(UIFonts::HasGlyph(fire));
  EXPECT_GT(UIFonts::Generation(), before);
  // Measured with the real glyph, about an em wide, not the narrow "?" of a missing one.
  EXPECT_GT(Text::MeasureWidth("\u706b", 20, false), 16.0f);
  // The label's text has no capital A, so this glyph must be present without being asked for.
  EXPECT_TRUE(UIFonts::HasGlyph('A'));

  t->text = "A name far too long for the box it has to sit in";
  t->wrap = false;
  t->ellipsis = true;
  rt->sizeDelta = {160, 40};
  Canvas::ForceUpdateCanvases();
  ASSERT_EQ(t->Lines().size(), 1u);
  const std::string& line = t->Lines()[0];
  // The ellipsis is one character but three bytes in UTF-8.
  EXPECT_EQ(line.substr(line.size() - 3), "\u2026");
  EXPECT_EQ(line.rfind("A name", 0), 0u);
  EXPECT_LE(Text::MeasureWidth(line, 20, false), 160.0f);
}

TEST_F(LayoutTest, LinesBreakBetweenWordsNeverInside) {
  // Same size and weight as the BreakLines calls, so the box widths hold for whatever font is
  // loaded.
  const float wordWidth = Text::MeasureWidth("Bearbeiten", 24, true);
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  for (const Case& c : std::vector<Case>{
           // Too wide for the box: the word stays whole on its own line.
           {"Bearbeiten", wordWidth * 0.6f, {"Bearbeiten"}},
           {"Spielen jetzt", wordWidth * 0.6f, {"Spielen", "jetzt"}},
           {"a Bearbeiten b", wordWidth * 1.05f, {"a", "Bearbeiten", "b"}},
           // Spaces at a break vanish; a newline always breaks; an indent stays.
           {"one  two", Text::MeasureWidth("one", 24, true) + 2, {"one", "two"}},
           {"  x\ny", wordWidth, {"  x", "y"}},
           // Scripts without spaces may break between any two characters.
           {"\u4e16\u754c\u4f60\u597d", Text::MeasureWidth("\u4e16\u754c", 24, true) + 1,
            {"\u4e16\u754c", "\u4f60\u597d"}},
       }) {
    EXPECT_EQ(Text::BreakLines(c.text, 24, true, c.width), c.lines) << c.text;
  }

  // autoSize answers a word too wide with a smaller size, never a cut.
  RectTransform* rt = CreateUIElement("label", &root(), false);
  // Width grows nearly in proportion to size, so 0.7 of the width needs about 24 * 0.7 = 16.8; the
  // 0.71 bound below leaves a little slack.
  rt->Place({0.5f, 0.5f}, {wordWidth * 0.7f, 200});
  Text* t = rt->gameObject().AddComponent<Text>();
  t->text = "Bearbeiten";
  t->bold = true;
  t->autoSize = true;
  t->minSize = 6;
  t->maxSize = 24;
  rt->gameObject().SetActive(true);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(t->Lines(), std::vector<std::string>{"Bearbeiten"});
  EXPECT_LT(t->ResolvedFontSize(), 24 * 0.71f);
}

}  // namespace
}  // namespace sv

namespace sv {
namespace {

TEST_F(LayoutTest, TextsCanBeMeasuredBeforeActivationAndGainARectangle) {
  // Made with plain GameObject::Create and given no RectTransform here; one must exist once the
  // object is active.
  GameObject* go = GameObject::Create("loose", &root().transform(), false);
  Text* t = go->AddComponent<Text>();
  t->text = "Iron";
  EXPECT_GT(t->PreferredSize(0), 0.0f);  // a template's label, read before it is shown
  EXPECT_FALSE(t->Lines().empty());
  go->SetActive(true);
  EXPECT_NE(go->GetComponent<RectTransform>(), nullptr);
}

}  // namespace
}  // namespace sv
