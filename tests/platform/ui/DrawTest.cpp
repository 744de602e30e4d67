/*
 * Builds UI draw data without a window and inspects the resulting ImGui lists: vertex counts, clip
 * rectangles and the flag that tells whether the UI hides the whole screen. Other tests cover what
 * feeds those lists, namely font glyphs, localized strings, world label projection and sprite
 * texture rectangles. The elements are placed with Box on an 800 by 600 screen, and most changes
 * show up only once BuildDrawData or Render runs again. List 0 holds the world labels and list 1
 * the canvas, an order several checks index by.
 */
#include <filesystem>
#include <functional>
#include <fstream>

#include <imgui.h>

#include "platform/loc/Localization.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFonts.h"
#include "platform/ui/WorldLabel.h"
#include "UITestSupport.h"

namespace sv {
namespace {

using DrawTest = UITest;

int Vertices(const ImDrawData& d) { return d.TotalVtxCount; }

// Records what reaches the backend.
class Recorder : public UIDrawBackend {
 public:
  int frames = 0, lists = 0;
  // Keeps only the numbers, so nothing refers to the draw data once the call returns.
  void Render(const ImDrawData& d) override {
    ++frames;
    lists = d.CmdListsCount;
  }
};

// The 3D view may be left undrawn only behind what certainly hides all of it.
TEST_F(DrawTest, OnlyAnOpaquePlainImageOverTheWholeScreenCoversIt) {
  // One change to a box that otherwise covers the screen, with the answer expected after it.
  struct Case {
    const char* name;
    std::function<void(RectTransform&, Image&)> change;
    bool covers;
  };
  const Case cases[] = {
      {"opaque and full screen", [](RectTransform&, Image&) {}, true},
      {"slightly translucent", [](RectTransform&, Image& i) { i.color.a = 0.98f; }, false},
      {"rounded corners", [](RectTransform&, Image& i) { i.cornerRadius = 8; }, false},
      {"a pixel short", [](RectTransform& r, Image&) { r.sizeDelta = {799, 600}; }, false},
      {"faded by its group",
       [](RectTransform& r, Image&) { r.gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f; },
       false},
      {"filled part way",
       [](RectTransform&, Image& i) {
         i.type = Image::Type::Filled;
         i.fillAmount = 0.5f;
       },
       false},
  };
  for (const Case& c : cases) {
    RectTransform* cover = Box(c.name, {400, 300}, {800, 600});
    c.change(*cover, *cover->GetComponent<Image>());
    UI::BuildDrawData();
    EXPECT_EQ(UI::LastDrawCoversScreen(), c.covers) << c.name;
    // Hidden before the next case, or this box could cover the screen on behalf of the one under
    // test.
    cover->gameObject().SetActive(false);
  }
  // Inside a mask smaller than the screen it hides only part of it.
  RectTransform* masked = Box("mask", {400, 300}, {400, 300});
  masked->gameObject().AddComponent<RectMask2D>();
  RectTransform* inside = Box("inside", {400, 300}, {800, 600}, masked);
  // Centres the child on the mask. Its 800 by 600 would then span the whole screen if the mask did
  // not cut it to 400 by 300.
  inside->anchorMin = inside->anchorMax = {0.5f, 0.5f};
  inside->anchoredPosition = {0, 0};
  UI::BuildDrawData();
  EXPECT_FALSE(UI::LastDrawCoversScreen());
}

TEST_F(DrawTest, FontsCoverLatinAndCyrillic) {
  ASSERT_TRUE(UIFonts::HasDejaVu());
  for (unsigned cp : {unsigned('A'), unsigned('z'), 0x0416u /* Ж */, 0x044Fu /* я */, 0x0401u})
    EXPECT_TRUE(UIFonts::HasGlyph(cp)) << cp;
  EXPECT_GT(Text::MeasureWidth("Привет", 20, false), 0.0f);
  // Beyond what the shipped languages write, glyphs are baked when a text first asks: DejaVu's
  // own Polish L with its stroke, and Ukrainian's Ґ.
  for (const char* text : {"\u0141\u00f3d\u017a", "\u0490\u0430\u043d\u043e\u043a"}) {
    // Require must raise the generation when it adds glyphs, which lets a holder of older font
    // data notice the change.
    const int before = UIFonts::Generation();
    UIFonts::Require(text);
    EXPECT_TRUE(UIFonts::BakePending()) << text;
    EXPECT_GT(UIFonts::Generation(), before);
  }
  EXPECT_TRUE(UIFonts::HasGlyph(0x0141));
  EXPECT_TRUE(UIFonts::HasGlyph(0x0490));
  EXPECT_GT(Text::MeasureWidth("Hello", 40, true), Text::MeasureWidth("Hello", 20, true));
}

TEST_F(DrawTest, BuildsDrawListsHeadlessAndSkipsInvisibleSubtrees) {
  RectTransform* panel = Box("panel", {400, 300}, {300, 200});
  panel->GetComponent<Image>()->cornerRadius = 12;
  RectTransform* label = CreateUIElement("label", panel);
  label->Stretch();
  label->gameObject().AddComponent<Text>()->text = "Score: 42 · Счёт";
  Image* bar = Box("bar", {400, 100}, {200, 20})->GetComponent<Image>();
  bar->type = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Radial360;
  bar->fillAmount = 0.6f;

  Recorder backend;
  UI::Render(&backend);
  EXPECT_EQ(backend.frames, 1);
  EXPECT_EQ(backend.lists, 2);  // world labels, then the canvas
  // The baseline with panel, label and bar all visible; the later counts are compared with it.
  const int all = Vertices(UI::BuildDrawData());
  EXPECT_GT(all, 100);

  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  // A group at zero alpha drops its whole subtree, the label as well as the panel, and leaves just
  // the bar's vertices.
  group->alpha = 0;
  const int withoutPanel = Vertices(UI::BuildDrawData());
  EXPECT_LT(withoutPanel, all);
  EXPECT_GT(withoutPanel, 0);
  // An empty fill emits no geometry. With the panel still faded out the count must be exactly 0,
  // not merely small.
  bar->fillAmount = 0;
  EXPECT_EQ(Vertices(UI::BuildDrawData()), 0);
}

TEST_F(DrawTest, MasksBecomeClipRectangles) {
  RectTransform* view = Box("view", {400, 300}, {100, 100});
  view->gameObject().AddComponent<RectMask2D>();
  Box("inside", {400, 300}, {300, 20}, view);
  const ImDrawData& d = UI::BuildDrawData();
  const ImDrawList* list = d.CmdLists[1];
  bool clipped = false;
  for (const ImDrawCmd& cmd : list->CmdBuffer)
    if (cmd.ElemCount > 0 && cmd.ClipRect.x == 350 && cmd.ClipRect.z == 450) clipped = true;
  EXPECT_TRUE(clipped);
}

TEST_F(DrawTest, WorldLabelsAreProjectedThroughTheCamera) {
  auto* label = GameObject::Create("marker")->AddComponent<WorldLabel>();
  label->text = "Beacon";
  label->transform().SetPosition({1, 2, 3});
  // Returns false for a negative z and otherwise scales by 100, so (1, 2, 3) lands on (100, 200).
  UI::SetWorldToScreen([](const Vector3& w, Vector2& s) {
    if (w.z < 0) return false;
    s = {w.x * 100, w.y * 100};
    return true;
  });
  Vector2 at;
  ASSERT_TRUE(label->ScreenPosition(at));
  EXPECT_EQ(at, Vector2(100, 200));
  EXPECT_GT(UI::BuildDrawData().CmdLists[0]->VtxBuffer.Size, 0);
  label->transform().SetPosition({1, 2, -3});  // behind the camera
  EXPECT_EQ(UI::BuildDrawData().CmdLists[0]->VtxBuffer.Size, 0);
}

TEST_F(DrawTest, LocalizedTextFollowsTheLanguage) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time from sharing a folder.
  fs::path dir = fs::temp_directory_path() / ("sv-ui-loc-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The temporary stream is closed at the end of the statement, so the file is fully written
  // before Load reads it.
  std::ofstream(dir / "en.json") << R"({"play":"Play","hi":"Hi, {0}"})";
  std::ofstream(dir / "ru.json") << R"({"play":"Играть","hi":"Привет, {0}"})";
  Localization::Load(dir);
  Localization::SetLanguage("en");

  // Created inactive so that the key is set before the components first become active; activation
  // then fills in the text.
  RectTransform* rt = CreateUIElement("label", &root(), false);
  Text* text = rt->gameObject().AddComponent<Text>();
  auto* loc = rt->gameObject().AddComponent<LocalizedText>();
  loc->key = "play";
  rt->gameObject().SetActive(true);
  EXPECT_EQ(text->text, "Play");
  Localization::SetLanguage("ru");
  EXPECT_EQ(text->text, "Играть");
  loc->SetKey("hi", {"Аня"});
  EXPECT_EQ(text->text, "Привет, Аня");
  // A disabled label stops listening and catches up when enabled again.
  loc->SetEnabled(false);
  Localization::SetLanguage("en");
  EXPECT_EQ(text->text, "Привет, Аня");
  loc->SetEnabled(true);
  // Enabling looks the key up again in the current language and reuses the argument given to
  // SetKey earlier.
  EXPECT_EQ(text->text, "Hi, Аня");

  // The localization tables are shared by the whole process, so the default ones are loaded again
  // for later tests.
  Localization::Load(Localization::DefaultFolder());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace sv

#include "platform/render/Texture2D.h"
#include "platform/ui/UITextures.h"

namespace sv {
namespace {

TEST_F(DrawTest, SpritesMapToTopDownTextureRectanglesAndReleasedTexturesAreForgotten) {
  auto tex = std::make_shared<Texture2D>(100, 50);
  // The lower-left quarter of the texture, measured from the bottom as sprites are.
  auto sprite = Sprite::Create(tex, 0, 0, 50, 25);
  Image* img = Box("icon", {100, 100}, {40, 40})->GetComponent<Image>();
  UITextures::Apply(*img, sprite);
  EXPECT_EQ(img->texture, tex->id());
  // Sprites count y from the bottom and uvRect from the top. Rows 0 to 25 of 50 from the bottom
  // are 25 to 50 from the top, hence y 0.5 and height 0.5; the width is 50 / 100.
  EXPECT_EQ(img->uvRect, Rect(0, 0.5f, 0.5f, 0.5f));  // from the top: the lower half
  EXPECT_EQ(UITextures::Find(img->texture), tex);
  UITextures::Apply(*img, nullptr);
  EXPECT_EQ(img->texture, 0u);
  // Saved now, because the texture can't be asked once it is gone.
  const UITextureId id = tex->id();
  // The image was cleared above, and here the texture and the sprite made from it are let go. Find
  // must then return null, so the lookup itself does not keep a texture alive.
  tex.reset();
  sprite.reset();
  EXPECT_EQ(UITextures::Find(id), nullptr);
}

}  // namespace
}  // namespace sv
