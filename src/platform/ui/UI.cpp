/*
 * Joins the UI to its host: it holds the screen size and the callbacks the host sets, answers
 * which element lies under a point, and builds the ImGui draw data for a frame. Hit tests and
 * drawing walk the same tree of rectangles in the same order, parents before children, so the last
 * graphic hit is the one seen on top. BuildDrawData fills one list for world labels and one per
 * canvas. Those lists live in a static DrawState and are reused by the next build.
 */
#include "platform/ui/UI.h"

#include <memory>

#include <imgui.h>
#include <imgui_internal.h>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFonts.h"
#include "platform/ui/WorldLabel.h"
#include "platform/time/FrameProfile.h"

namespace sv {
namespace {

struct State {
  Vector2 screen{1280, 720};
  std::function<Vector2()> screenSource;
  UI::PointerSource pointers;
  UI::WorldToScreen worldToScreen;
  std::function<void(bool)> textInputWanted;
};

// A local static is built at first use, so the setters work even during static initialisation
// elsewhere.
State& S() {
  static State s;
  return s;
}

bool Enabled(const Component* c) { return c && c->enabled(); }

// Pre-order walk in drawing order: the last graphic hit is the topmost.
void RaycastTree(const RectTransform& rt, Vector2 p, Rect clip, GameObject*& best) {
  const GameObject& go = rt.gameObject();
  // A group that lets rays through takes its whole subtree out of the test, not just its own
  // object.
  for (CanvasGroup* g : go.GetComponents<CanvasGroup>())
    if (g->enabled() && !g->blocksRaycasts) return;
  if (Enabled(go.GetComponent<RectMask2D>())) {
    // clip is passed by value, so the narrowing holds for this object and its children but not for
    // its siblings.
    clip = clip.Intersect(rt.screenRect());  // screen space, y up
    if (!clip.Contains(p)) return;
  }
  for (Graphic* g : go.GetComponents<Graphic>())
    if (g->enabled() && g->raycastTarget && clip.Contains(p) && rt.ContainsScreenPoint(p))
      best = const_cast<GameObject*>(&go);
  // Children come after the object's own graphics and overwrite best, and later siblings overwrite
  // earlier ones.
  for (Transform* child : rt.transform().children()) {
    GameObject& c = child->gameObject();
    if (!c.activeSelf() || c.IsDestroyPending()) continue;
    if (auto* crt = c.GetComponent<RectTransform>()) RaycastTree(*crt, p, clip, best);
  }
}

// Declared ahead because DrawTree reports to NoteCover, which is defined further down with the
// state it needs.
struct DrawState;
DrawState& D();
void NoteCover(const Graphic& g, const UIDrawContext& ctx);

// ctx is a copy, so alpha and clip pass down the tree without reaching siblings. Nested groups
// multiply: 0.5 inside 0.5 draws at 0.25.
void DrawTree(RectTransform& rt, UIDrawContext ctx) {
  GameObject& go = rt.gameObject();
  for (CanvasGroup* g : go.GetComponents<CanvasGroup>())
    if (g->enabled()) ctx.alpha *= g->alpha;
  // Leaves before the clip push, so there is nothing to pop on this path.
  if (ctx.alpha <= 0.0f) return;
  const bool masked = Enabled(go.GetComponent<RectMask2D>());
  if (masked) {
    ctx.clip = ctx.clip.Intersect(rt.drawRect());
    ctx.list->PushClipRect({ctx.clip.x, ctx.clip.y}, {ctx.clip.xMax(), ctx.clip.yMax()}, true);
  }
  for (auto& c : go.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->IsDestroyPending()) {
      g->Draw(ctx);
      NoteCover(*g, ctx);
    }
  for (Transform* child : rt.transform().children()) {
    GameObject& cgo = child->gameObject();
    if (!cgo.activeSelf() || cgo.IsDestroyPending()) continue;
    if (auto* crt = cgo.GetComponent<RectTransform>()) DrawTree(*crt, ctx);
  }
  // Popped after the children, which the mask must also cut. Without it the clip would go on to
  // the siblings drawn next.
  if (masked) ctx.list->PopClipRect();
}

// Each list keeps a pointer to shared, which therefore must stay at one address and outlive the
// lists. Members are destroyed in reverse order, so shared goes after them.
struct DrawState {
  ImDrawListSharedData shared;
  std::vector<std::unique_ptr<ImDrawList>> lists;
  std::vector<ImDrawList*> pointers;
  ImDrawData data;
  bool initialised = false;
  bool covered = false;  // an opaque plain image over the whole screen was drawn
};

DrawState& D() {
  static DrawState d;
  return d;
}

// An opaque, square-cornered, untextured image whose rectangle holds the whole screen, not
// clipped by a mask: nothing drawn before it shows.
void NoteCover(const Graphic& g, const UIDrawContext& ctx) {
  DrawState& d = D();
  if (d.covered) return;
  const auto* image = dynamic_cast<const Image*>(&g);
  if (!image || image->type != Image::Type::Simple || image->texture != 0 ||
      image->cornerRadius > 0)
    return;
  // Uses the alpha left after canvas groups, so an opaque image inside a half-faded group does not
  // count.
  if ((PackColor(image->DrawColor(ctx.alpha)) >> 24) != 255) return;
  const Vector2 screen = UI::ScreenSize();
  const Rect r = image->rectTransform().drawRect();
  auto holds = [&](const Rect& a) {
    return a.x <= 0 && a.y <= 0 && a.xMax() >= screen.x && a.yMax() >= screen.y;
  };
  // The clip must hold the screen too, since a smaller mask would leave part of it uncovered.
  if (holds(r) && holds(ctx.clip)) d.covered = true;
}

// Needs the shared data filled in first, because the reset copies its flags from there. The reset
// also empties the clip and texture stacks, so the two pushes need no matching pops.
ImDrawList* ListAt(size_t i) {
  DrawState& d = D();
  while (d.lists.size() <= i) d.lists.push_back(std::make_unique<ImDrawList>(&d.shared));
  ImDrawList* l = d.lists[i].get();
  l->_ResetForNewFrame();
  ImVec2 screen(UI::ScreenSize().x, UI::ScreenSize().y);
  l->PushClipRect({0, 0}, screen);
  l->PushTextureID(UIFonts::Atlas().TexID);
  return l;
}

void DrawWorldLabels(ImDrawList* list, float scale) {
  for (WorldLabel* label : WorldLabel::All()) {
    if (!label->isActiveAndEnabled() || label->text.empty()) continue;
    UIFonts::Require(label->text);  // a beacon's name may be in any script
    Vector2 p;
    if (!label->ScreenPosition(p)) continue;
    // The label is centred on this point, so half the measured size is taken off on each axis.
    p = UI::ScreenToDraw(p);
    float px = label->fontSize * scale;
    ImFont* font = UIFonts::Get(px, label->bold);
    ImVec2 size = font->CalcTextSizeA(px, 1e9f, 0, label->text.c_str());
    ImVec2 topLeft(p.x - size.x * 0.5f, p.y - size.y * 0.5f);
    float pad = label->padding * scale;
    if (label->background.a > 0)
      list->AddRectFilled({topLeft.x - pad, topLeft.y - pad},
                          {topLeft.x + size.x + pad, topLeft.y + size.y + pad},
                          PackColor(label->background), pad);
    list->AddText(font, px, topLeft, PackColor(label->color), label->text.c_str());
  }
}

}  // namespace

// A source that reports less than one pixel on an axis is passed over for the last size set by
// hand, which keeps a zero size out of the layout.
Vector2 UI::ScreenSize() {
  if (S().screenSource) {
    Vector2 s = S().screenSource();
    if (s.x >= 1 && s.y >= 1) return s;
  }
  return S().screen;
}
void UI::SetScreenSizeSource(std::function<Vector2()> source) { S().screenSource = std::move(source); }
void UI::SetScreenSize(Vector2 pixels) {
  if (pixels.x >= 1 && pixels.y >= 1) S().screen = pixels;
}

void UI::SetPointerSource(PointerSource source) { S().pointers = std::move(source); }
std::vector<UIPointer> UI::ReadPointers() {
  return S().pointers ? S().pointers() : std::vector<UIPointer>{};
}

GameObject* UI::Raycast(Vector2 screen) {
  FrameProfile::Scope profile(FramePhase::Interface);
  // Lay out once a frame for hit tests; the event system and the draw pass lay out anew.
  static int64_t laidOut = -1;
  if (laidOut != Time::frameCount()) {
    Canvas::ForceUpdateCanvases();
    laidOut = Time::frameCount();
  }
  auto canvases = Canvas::AllCanvases();
  // Topmost canvas first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    GameObject* best = nullptr;
    Vector2 s = UI::ScreenSize();
    // Starts with the whole screen as clip, so points outside it hit nothing.
    RaycastTree((*it)->rectTransform(), screen, Rect{0, 0, s.x, s.y}, best);
    if (best) return best;
  }
  return nullptr;
}

bool UI::IsPointerOverUI(Vector2 screen) { return Raycast(screen) != nullptr; }

bool UI::IsPointerOverUI() {
  EventSystem* es = EventSystem::current();
  Vector2 p;
  return es && es->LastPointerPosition(p) && IsPointerOverUI(p);
}

void UI::SetWorldToScreen(WorldToScreen fn) { S().worldToScreen = std::move(fn); }
// Returns false without a callback and then leaves screen untouched.
bool UI::ProjectToScreen(const Vector3& world, Vector2& screen) {
  return S().worldToScreen && S().worldToScreen(world, screen);
}

const ImDrawData& UI::BuildDrawData() {
  FrameProfile::Scope profile(FramePhase::Interface);
  DrawState& d = D();
  // Characters of a new script met since the last frame join the atlas before drawing.
  UIFonts::BakePending();
  ImFontAtlas& atlas = UIFonts::Atlas();
  if (!d.initialised) {
    d.shared.InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedFill |
                            ImDrawListFlags_AllowVtxOffset;
    d.shared.CurveTessellationTol = 1.25f;
    d.shared.SetCircleTessellationMaxError(0.3f);
    d.initialised = true;
  }
  // Copied anew for each build, since baking characters above can change the atlas.
  d.shared.TexUvWhitePixel = atlas.TexUvWhitePixel;
  d.shared.TexUvLines = atlas.TexUvLines;
  d.shared.Font = UIFonts::Get(20, false);
  d.shared.FontSize = 20;
  const Vector2 screen = ScreenSize();
  d.shared.ClipRectFullscreen = ImVec4(0, 0, screen.x, screen.y);

  auto canvases = Canvas::AllCanvases();
  d.pointers.clear();
  // Cleared for each build; NoteCover sets it again during the walks below.
  d.covered = false;
  float labelScale = canvases.empty() ? 1.0f : canvases.front()->scaleFactor();
  // List 0 is drawn first, which puts world labels beneath the canvases.
  ImDrawList* labels = ListAt(0);
  DrawWorldLabels(labels, labelScale);
  d.pointers.push_back(labels);
  size_t i = 1;
  for (Canvas* canvas : canvases) {
    // Layout comes before the walk, which reads the rectangles and the scale factor.
    canvas->UpdateLayout();
    ImDrawList* list = ListAt(i++);
    UIDrawContext ctx;
    ctx.list = list;
    ctx.clip = {0, 0, screen.x, screen.y};
    ctx.scaleFactor = canvas->scaleFactor();
    DrawTree(canvas->rectTransform(), ctx);
    d.pointers.push_back(list);
  }

  d.data.Clear();
  d.data.Valid = true;
  // Taken after the last push_back, because growth could move the array and leave this pointer
  // dangling.
  d.data.CmdLists = d.pointers.data();
  d.data.CmdListsCount = static_cast<int>(d.pointers.size());
  for (ImDrawList* l : d.pointers) {
    // Clear set the totals to zero, so the sums cover this build alone.
    d.data.TotalVtxCount += l->VtxBuffer.Size;
    d.data.TotalIdxCount += l->IdxBuffer.Size;
  }
  d.data.DisplayPos = ImVec2(0, 0);
  d.data.DisplaySize = ImVec2(screen.x, screen.y);
  d.data.FramebufferScale = ImVec2(1, 1);
  return d.data;
}

// The data points into the reused lists, so its contents last until the next build.
const ImDrawData& UI::LastDrawData() { return D().data; }
bool UI::LastDrawCoversScreen() { return D().covered; }

void UI::Render(UIDrawBackend* backend) {
  // Builds even without a backend, so LastDrawData and LastDrawCoversScreen still describe this
  // frame.
  const ImDrawData& data = BuildDrawData();
  if (backend) backend->Render(data);
}

void UI::SubmitText(const std::string& utf8) {
  if (EventSystem* es = EventSystem::current()) es->SendText(utf8);
}

void UI::SubmitKey(UIKey key) {
  if (EventSystem* es = EventSystem::current()) es->SendKey(key);
}

std::function<void(bool)>& UI::TextInputWanted() { return S().textInputWanted; }

// Drops the host's callbacks and restores the default size. The draw lists and the last draw data
// are left as they are.
void UI::Reset() {
  State& s = S();
  s.pointers = nullptr;
  s.worldToScreen = nullptr;
  s.textInputWanted = nullptr;
  s.screenSource = nullptr;
  s.screen = {1280, 720};
}

}  // namespace sv
