/*
 * Builds the menu scene in code: a 3D backdrop, five screens with their dialogs, and the
 * components that drive them. BuildMenu creates the long-lived objects inactive, lets the Build
 * functions hang panels on the canvas and hand references to the manager, selector, settings and
 * skin components, then activates those objects once they are wired. MenuParts collects the panels
 * and windows during the build; a panel's position in that list is its unit number, so the order
 * of the builder calls matters. Button callbacks carry control back to the components, and the
 * orientation listener places panels, windows and backdrop. A world left by PlayWorldOnStart is
 * started when the menu's own components start.
 */
#include "scenes/MenuScene.h"

#include <cmath>
#include <optional>

#include "loading/GameplayLoading.h"
#include "menu/ConfirmWindow.h"
#include "menu/FadeEffect.h"
#include "menu/MenuBackKey.h"
#include "menu/MenuManager.h"
#include "menu/MenuStyle.h"
#include "menu/OrientationLayout.h"
#include "menu/SkinCostumization.h"
#include "menu/UiFields.h"
#include "persistence/Settings.h"
#include "persistence/SettingsUI.h"
#include "persistence/WorldInfoDisplay.h"
#include "planet/Planet.h"
#include "planet/PlanetContent.h"
#include "platform/loc/Localization.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRuntime.h"
#include "core/AppVersion.h"
#include "scenes/ServicesObjects.h"
#include "scenes/ShowcaseScene.h"
#include "scenes/models/AstronautModel.h"
#include "scenes/models/PlayerObject.h"
#include "scenes/models/Primitives.h"
#include "scenes/models/SkinPalette.h"
#include "services/AdsManager.h"

namespace sv {
namespace {

using namespace MenuStyle;

// Used for the Has check, the registration and the lookup, so the three cannot drift apart.
constexpr const char* kEntryTemplate = "MenuWorldEntry";
// Serves as the entry's own height and as its preferred height; the list's layout leaves entry
// heights alone, so the two have to agree.
constexpr float kEntryHeight = 116.0f;
// A world-list entry: name and play time on the left share, then edit and play.
constexpr float kEntryTextShare = 0.5f;
// Also enters the Play button's width in the entry template, which gives up this much plus the
// gaps, so changing it moves both buttons.
constexpr float kEditWidth = 124.0f;

// The one slot through which PlayWorldOnStart passes a world to StartPendingWorld. Being a
// function-local static, it exists from its first use and keeps its value across scene loads until
// it is reset.
std::optional<WorldSelector::Config>& PendingWorld() {
  static std::optional<WorldSelector::Config> world;
  return world;
}

// A strip of `height` at `top` canvas units below the parent's top edge, full width less
// `inset` on both sides.
RectTransform* Row(RectTransform* parent, const std::string& name, float top, float height,
                   float inset = 0.0f) {
  // The horizontal anchors span the parent, so sizeDelta.x is a difference from its width: an
  // inset of 10 gives -20, 10 off each side. The pivot is on the top edge and y grows upward,
  // hence the minus before `top`. Callers stack rows by hand: one at 196 with height 104 ends at
  // 300, and the next at 316 leaves 16.
  RectTransform* rt = Element(name, parent);
  rt->anchorMin = {0, 1};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 1};
  rt->sizeDelta = {-2 * inset, height};
  rt->anchoredPosition = {0, -top};
  return rt;
}

// The same along the bottom edge.
RectTransform* BottomRow(RectTransform* parent, const std::string& name, float bottom, float height) {
  // Here the pivot is the bottom edge, so `bottom` is positive upward and a taller row grows up
  // into the panel without moving its lower edge.
  RectTransform* rt = Element(name, parent);
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 0};
  rt->pivot = {0.5f, 0};
  rt->sizeDelta = {0, height};
  rt->anchoredPosition = {0, bottom};
  return rt;
}

// A button filling the fraction [from, to] of a row's width.
Button* RowButton(RectTransform* row, const std::string& name, const std::string& key,
                  const Color& color, std::function<void()> onClick, float from = 0, float to = 1,
                  float labelSize = 32) {
  // The callback is moved into the button, so a caller that needs it elsewhere has to copy it
  // first, as BackButton does.
  Button* b = MakeButton(row, name, key, color, std::move(onClick), labelSize);
  RectTransform* rt = b->GetComponent<RectTransform>();
  // Neighbours in a row keep a gap of 16 between them; the row's own edges none.
  const float left = from > 0 ? 8.0f : 0.0f, right = to < 1 ? 8.0f : 0.0f;
  // The width is relative to the anchors, and the offset shifts the button by half the difference
  // of its two gaps. From 0.36 to 1, left is 8 and right is 0: the width shrinks by 8 and the
  // centre moves 4 right, so the right edge stays at the row's end. A middle button loses 16 and
  // does not move.
  rt->anchorMin = {from, 0};
  rt->anchorMax = {to, 1};
  rt->sizeDelta = {-(left + right), 0};
  rt->anchoredPosition = {(left - right) * 0.5f, 0};
  return b;
}

// The title takes 72 units from `top`, so with the default top of 0 the content below it has to
// start past 72; the screens here begin at 78 or lower.
Text* Title(RectTransform* panel, const std::string& key, float top = 0, float size = 46) {
  Text* t = AddLocalizedText(Row(panel, "Title", top, 72), key, size, TextAnchor::MiddleLeft);
  t->bold = true;
  return t;
}

// 38 high with its text at the lower edge, so it sits close to the control it names. A caption at
// 78 ends at 116, and its field starts at 120.
Text* Caption(RectTransform* panel, const std::string& key, float top) {
  return AddLocalizedText(Row(panel, "Caption", top, 38), key, 26, TextAnchor::LowerLeft, kTextDim);
}

// A small "AD" tag on a button that costs a rewarded ad.
void AdBadge(Button* button) {
  RectTransform* badge = Element("Ad Badge", button->GetComponent<RectTransform>());
  badge->Place({1, 1}, {64, 34}, {-40, -4});
  // The badge lies over the button's top-right corner. With raycasts off its image does not catch
  // the tap, which goes on to the button underneath.
  AddImage(badge, {0.98f, 0.86f, 0.2f, 1}, 10)->raycastTarget = false;
  RectTransform* label = Element("Text", badge);
  label->Stretch();
  AddText(label, "AD", 20, TextAnchor::MiddleCenter, kTextDark)->bold = true;
}

// --- Components that only this scene uses --------------------------------------------------

// Turns something slowly about its own axis, on real time so the menu lives while the clock
// is stopped.
class SlowSpin : public Component {
 public:
  // Added on top of the current rotation, frame by frame, so the starting tilt given at build time
  // is kept. At 2.5 degrees a second, a full turn takes 144 seconds.
  Vector3 degreesPerSecond{0, 3, 0};
  void Update() override { transform().Rotate(degreesPerSecond * Time::unscaledDeltaTime()); }
};

// The astronaut sways a little, turned toward the camera.
class IdleSway : public Component {
 public:
  // Centre of the sway, in degrees. With 14 either way the yaw runs between 146 and 174, and one
  // swing there and back takes about 12.6 seconds (2π / 0.5).
  float baseYaw = 160.0f;
  void Update() override {
    const float t = Time::unscaledTime();
    // The angles are set outright from the time, not accumulated, so the sway cannot drift. This
    // overwrites the object's local rotation every frame; to turn the astronaut otherwise, change
    // baseYaw or rotate the holder above it.
    transform().SetLocalEulerAngles({0, baseYaw + 14.0f * std::sin(t * 0.5f), 0});
  }
};

// One world-list entry: a damaged world can only be edited (opened to delete it).
class WorldEntry : public Component {
 public:
  // Its worldInfo has to be filled in before this component starts: Start looks at the damaged
  // flag once, and a later change would leave the Play button and card colour as they were.
  WorldInfoDisplay* display = nullptr;
  Ref<GameObject> playButton;
  Image* card = nullptr;
  void Start() override {
    // An entry without a display, or with an intact world, keeps the look the template gave it.
    if (!display || !display->worldInfo.damaged) return;
    if (playButton) playButton->SetActive(false);
    if (card) card->color = {0.32f, 0.12f, 0.14f, 0.95f};
  }
};

// The skin screen's swatches: a ring around the colours worn, and the keep button offered
// only while a rewarded ad can be shown.
class SkinSwatches : public Component {
 public:
  SkinCostumization* skin = nullptr;
  // Indexed by colour number: SwatchRow appends ring i while building swatch i. LateUpdate
  // compares that index with the selected colour, so adding rings in another order would mark the
  // wrong swatch.
  std::vector<Ref<GameObject>> bodyRings, maskRings;
  Button* keepButton = nullptr;
  Ref<GameObject> noAdText;
  void LateUpdate() override {
    // The state is read anew each frame instead of being pushed, so a change of colour shows
    // whichever way it came about: a tap, or the saved colours being put back. A selection that
    // matches no index hides all the rings of that row.
    if (!skin) return;
    for (int i = 0; i < static_cast<int>(bodyRings.size()); ++i)
      if (bodyRings[i]) bodyRings[i]->SetActive(i == skin->selectedBodyColor);
    for (int i = 0; i < static_cast<int>(maskRings.size()); ++i)
      if (maskRings[i]) maskRings[i]->SetActive(i == skin->selectedMaskColor);
    // Asked again every frame, because an ad can become available or run out while the screen is
    // open. The button and the explanatory text are driven by the same answer, so they never
    // contradict each other.
    const bool ready = AdsManager::CanShowRewarded();
    if (keepButton) keepButton->interactable = ready;
    if (noAdText) noAdText->SetActive(!ready);
  }
};

// Starts the world handed to PlayWorldOnStart once the menu runs.
class StartPendingWorld : public Component {
 public:
  void Start() override {
    // Taken out of the slot before it is played, so returning to the menu later does not start the
    // same world again. The reset is needed as well: moving from an optional leaves it engaged,
    // holding a moved-from value. The request is used up even when there is no selector to play
    // it.
    std::optional<WorldSelector::Config> world = std::move(PendingWorld());
    PendingWorld().reset();
    if (world && WorldSelector::Instance) WorldSelector::Instance->PlayWorld(*world);
  }
};

// --- The 3D backdrop ---------------------------------------------------------------------

std::shared_ptr<Mesh> StarField(int count, float distance) {
  // A fixed seed, so the sky is the same each time the menu is built.
  RandomGenerator random(7321);
  ModelBuilder stars;
  for (int i = 0; i < count; ++i) {
    Vector3 d;
    // Draws points in a cube and keeps those between radius 0.1 and 1. Rejecting the cube's
    // corners makes the directions even over the sphere; rejecting the centre avoids normalizing a
    // vector of almost no length.
    do {
      d = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    } while (glm::dot(d, d) > 1.0f || glm::dot(d, d) < 0.01f);
    d = Vec3::Normalize(d) * distance;
    // A small triangle facing the centre; a few stars are larger and tinted.
    const float size = distance * (random.Value() < 0.08f ? 0.006f : 0.0032f);
    // The side vector comes from a cross product with the vertical axis, which shrinks to nothing
    // near the poles. Past 0.9 of the distance (|y| of 360 or more at 400) the x axis is used
    // instead.
    const Vector3 side = Vec3::Normalize(glm::cross(d, std::abs(d.y) < distance * 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0)));
    const Vector3 up = Vec3::Normalize(glm::cross(side, d));
    // Three corners of an equilateral triangle around d: one a full `size` up, two half a size
    // down and 0.87 (about sin 60°) to either side. At distance 400 a normal star has a size of
    // 1.28 and a large one 2.4.
    const Vector3 a = d + up * size, b = d - up * size * 0.5f + side * size * 0.87f,
                  c = d - up * size * 0.5f - side * size * 0.87f;
    // k is the star's brightness. The second draw picks its tint: below 0.2 bluish, above 0.9
    // warm, and the remaining 70 percent grey. Adding or reordering random draws changes every
    // star that follows.
    const float k = random.Range(0.45f, 1.0f);
    const float tint = random.Value();
    const Color c32 = tint < 0.2f ? Color(0.7f * k, 0.8f * k, k, 1) : tint > 0.9f ? Color(k, 0.85f * k, 0.7f * k, 1) : Color(k, k, k, 1);
    // Faces look away from a point beyond the star: toward the centre.
    stars.Triangle(a, b, c, d * 2.0f, Color32::From(c32));
  }
  return stars.Finish("Stars");
}

// Plain pointers into the scene, owned by their game objects. The struct is copied into the
// orientation listener, so it has to stay cheap and valid to copy.
struct Backdrop {
  Transform* planet = nullptr;
  Transform* astronaut = nullptr;
  MeshRenderer* astronautRenderer = nullptr;
};

// Creates camera, light, stars, planet and astronaut, but leaves the planet's and astronaut's
// positions to PlaceBackdrop. The holder comes back inactive: the caller adds the skin component
// and then activates it, otherwise the astronaut stays hidden.
Backdrop BuildBackdrop() {
  RenderSettings::ambientLight = {0.3f, 0.32f, 0.42f, 1.0f};
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  Camera* camera = cameraObject->AddComponent<Camera>();
  camera->backgroundColor = {0.01f, 0.015f, 0.04f, 1.0f};
  camera->fieldOfView = 40.0f;
  // Beyond the star sphere's radius of 400, which would otherwise be clipped away.
  camera->farClipPlane = 600.0f;

  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({20.0f, -35.0f, 0.0f});
  sun->AddComponent<Light>()->intensity = 1.1f;

  GameObject* stars = GameObject::Create("Stars");
  stars->AddComponent<MeshFilter>(StarField(900, 400.0f));
  stars->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(ShaderKind::Unlit));
  stars->AddComponent<SlowSpin>()->degreesPerSecond = {0, 0.4f, 0.15f};

  Backdrop b;
  GameObject* planet = GameObject::Create("Planet");
  planet->AddComponent<MeshFilter>(BuildShowcasePlanetMesh(4, 20.0f));
  planet->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(ShaderKind::Lit));
  planet->AddComponent<SlowSpin>()->degreesPerSecond = {0, 2.5f, 0};
  planet->transform().SetEulerAngles({15, 0, 12});
  b.planet = &planet->transform();

  // Inactive until the skin component has its renderer and colours: it dresses the
  // astronaut when it wakes.
  GameObject* holder = GameObject::Create("Astronaut Holder", nullptr, false);
  // Two levels on purpose: PlaceBackdrop moves the holder, while IdleSway rewrites the rotation of
  // the model inside it, so neither disturbs the other.
  b.astronaut = &holder->transform();
  b.astronautRenderer = AstronautModel::Create(&holder->transform());
  b.astronautRenderer->gameObject().AddComponent<IdleSway>();
  AnimateIdleLimbs(*holder, b.astronautRenderer->gameObject().name);
  return b;
}

// Only positions are set, so a turn of the device does not restart the planet's spin or the sway.
// In portrait the astronaut stands at depth 10.4 instead of 6.4 and so looks smaller, to fit above
// the panel.
void PlaceBackdrop(const Backdrop& b, bool portrait) {
  // Camera at the origin looking along +z; the astronaut stands beside the menu panel in
  // landscape and above it in portrait, the planet fills a corner behind.
  if (portrait) {
    b.astronaut->SetPosition({0.0f, 1.3f, 10.4f});
    b.planet->SetPosition({16.0f, 19.0f, 90.0f});
  } else {
    b.astronaut->SetPosition({2.1f, -1.25f, 6.4f});
    b.planet->SetPosition({30.0f, -14.0f, 88.0f});
  }
}

// --- The interface -------------------------------------------------------------------------

struct MenuParts {
  RectTransform* root = nullptr;
  std::vector<RectTransform*> panels;  // one per unit
  // Holds the cards, not the dimmed full-screen objects around them, because ArrangeWindows
  // resizes what is listed here.
  std::vector<RectTransform*> windows;  // centred dialogs
  MenuBackKey* backKey = nullptr;
  ConfirmWindow* confirm = nullptr;
};

// A screen's Back button, on the left `kBackShare` of its row; the phone's Back key does the
// same.
constexpr float kBackShare = 0.36f;
void BackButton(MenuParts& parts, RectTransform* row, int unit, std::function<void()> onBack) {
  // Copied here before the move on the next line; the other way round the Back key would be left
  // with an empty function. Sharing one callback also means that any clean-up a screen does on
  // leaving happens for both ways out.
  parts.backKey->back[unit] = onBack;
  RowButton(row, "Back", "back", kSecondary, std::move(onBack), 0, kBackShare);
}

// Appends the panel to parts.panels, and that position becomes its unit number in ArrangePanels
// and in the manager's units. The builders therefore have to run in the order of the unit
// constants. The panel starts inactive, so components put on it wait to wake until it is first
// shown.
RectTransform* UnitPanel(MenuParts& parts, const std::string& name, bool card) {
  RectTransform* panel = Element(name, parts.root);
  if (card) AddImage(panel, kPanel, 28);
  panel->gameObject().SetActive(false);
  parts.panels.push_back(panel);
  return panel;
}

// Panels are placed by anchors alone, as fractions of the canvas, so zero size and offset make
// them fill their area exactly. In portrait the main screen stops at half height and the others at
// 0.6, leaving the space above for the astronaut.
void ArrangePanels(MenuParts& parts, bool portrait) {
  for (size_t i = 0; i < parts.panels.size(); ++i) {
    RectTransform* p = parts.panels[i];
    if (portrait) {
      p->anchorMin = {0.04f, 0.025f};
      p->anchorMax = {0.96f, i == kMainUnit ? 0.5f : 0.6f};
    } else {
      p->anchorMin = {0.035f, 0.05f};
      p->anchorMax = {0.5f, 0.95f};
    }
    p->sizeDelta = {0, 0};
    p->anchoredPosition = {0, 0};
  }
}

// The inner area of a card panel.
RectTransform* Inner(RectTransform* panel, float margin = 28) {
  // A separate child, so the card's background reaches the panel's edges while the rows are laid
  // out within the margin.
  RectTransform* inner = Element("Inner", panel);
  inner->Stretch({margin, margin}, {margin, margin - 6});
  return inner;
}

void BuildMainUnit(MenuParts& parts, MenuManager& menu, WorldSelector& worlds) {
  RectTransform* panel = UnitPanel(parts, "Main", false);
  Text* title = AddText(Row(panel, "Title", 0, 120), "STARVANE", 96, TextAnchor::MiddleLeft);
  title->bold = true;
  AddLocalizedText(Row(panel, "Subtitle", 112, 48), "menu_subtitle", 28, TextAnchor::MiddleLeft, kTextDim);
  // The callbacks capture `menu` and `worlds` by reference. These refer to the components
  // themselves, not to anything on this function's stack, so they stay valid after the build
  // returns.
  RowButton(Row(panel, "Play Row", 196, 104, 0), "Play", "menu_play", kPrimary,
            [&worlds] { worlds.MenuPlay(); }, 0, 1, 42);
  RowButton(Row(panel, "Skin Row", 316, kButtonHeight), "Skins", "menu_skins", kSecondary,
            [&menu] { menu.OpenUnit(kSkinUnit); });
  RowButton(Row(panel, "Settings Row", 420, kButtonHeight), "Settings", "menu_settings", kSecondary,
            [&menu] { menu.OpenUnit(kSettingsUnit); });
  RectTransform* links = Row(panel, "Links", 524, 72);
  const Color link{0.12f, 0.16f, 0.26f, 0.92f};
  RowButton(links, "Store", "menu_store", link, [&menu] { menu.OpenGooglePlay(); }, 0, 1 / 3.0f, 24);
  RowButton(links, "Community", "menu_community", link, [&menu] { menu.OpenTelegram(); }, 1 / 3.0f,
            2 / 3.0f, 24);
  // newsList is looked up when the button is tapped, not captured now: BuildWindows assigns it
  // only after this screen has been built.
  RowButton(links, "News", "menu_news", link, [&menu] {
    if (menu.newsList) menu.newsList->SetActive(true);
  }, 2 / 3.0f, 1, 24);

  // Which build this is, for bug reports: the number the version check compares.
  RectTransform* version = BottomRow(parts.root, "Version", 8, 24);
  version->sizeDelta.x = -28;  // clear of the screen's edge
  AddText(version, std::string("v") + AppVersion(), 18, TextAnchor::MiddleRight, kTextDim);
}

void RegisterEntryTemplate() {
  // The registration outlasts the scene while BuildMenu runs each time the menu is loaded, so
  // later builds keep the first one. For the same reason the builder captures nothing from the
  // scene and works from the root it is given.
  if (Templates::Has(kEntryTemplate)) return;
  Templates::Register(kEntryTemplate, [](GameObject& root) {
    RectTransform* rt = root.AddComponent<RectTransform>();
    rt->sizeDelta = {560, kEntryHeight};
    auto* element = root.AddComponent<LayoutElement>();
    element->preferredHeight = kEntryHeight;
    Image* card = AddImage(rt, kCard, 18);
    auto* display = root.AddComponent<WorldInfoDisplay>();
    auto* entry = root.AddComponent<WorldEntry>();
    entry->display = display;
    entry->card = card;

    RectTransform* name = Element("Name", rt);
    name->anchorMin = {0, 0.5f};
    name->anchorMax = {kEntryTextShare, 1};
    name->sizeDelta = {-28, -12};
    name->anchoredPosition = {10, -4};
    Text* nameText = AddText(name, "", 32, TextAnchor::LowerLeft);
    nameText->bold = true;
    nameText->wrap = false;
    nameText->minSize = 24;  // smaller is hard to read: a longer name ends in "…"
    nameText->ellipsis = true;
    auto* nameField = name->gameObject().AddComponent<UITextField>();
    nameField->label = nameText;
    display->worldName = nameField;

    RectTransform* time = Element("Playtime", rt);
    time->anchorMin = {0, 0};
    time->anchorMax = {kEntryTextShare, 0.5f};
    time->sizeDelta = {-28, -12};
    time->anchoredPosition = {10, 4};
    Text* timeText = AddText(time, "", 26, TextAnchor::UpperLeft, kTextDim);
    auto* timeField = time->gameObject().AddComponent<UITextField>();
    timeField->label = timeText;
    display->worldPlaytime = timeField;

    // The callback keeps this entry's own display pointer by value. Button and display belong to
    // the same root object, so they go together, and each entry acts on its own world.
    Button* edit = MakeButton(rt, "Edit", "world_edit", kSecondary, [display] { display->Select(); }, 24);
    RectTransform* editRt = edit->GetComponent<RectTransform>();
    editRt->anchorMin = {kEntryTextShare, 0.5f};
    editRt->anchorMax = {kEntryTextShare, 0.5f};
    editRt->pivot = {0, 0.5f};
    editRt->sizeDelta = {kEditWidth, 84};
    editRt->anchoredPosition = {0, 0};
    Button* play = MakeButton(rt, "Play", "world_play", kPrimary, [display] { display->Play(); }, 26);
    // Worked out for an entry 560 wide: the right half starts at 280 and Edit covers 280 to 404.
    // Play's width is 280 - (124 + 16 + 14) = 126, and its right edge lies 14 inside, so it covers
    // 420 to 546.
    RectTransform* playRt = play->GetComponent<RectTransform>();
    // Right of the edit button with the same 16 of gap as buttons in a row, 14 from the edge.
    playRt->anchorMin = {kEntryTextShare, 0.5f};
    playRt->anchorMax = {1, 0.5f};
    playRt->pivot = {1, 0.5f};
    playRt->sizeDelta = {-(kEditWidth + 16 + 14), 84};
    playRt->anchoredPosition = {-14, 0};
    // Handed to WorldEntry, which hides Play for a damaged world and leaves Edit, the way to
    // delete it.
    entry->playButton.Reset(&play->gameObject());
  });
}

void BuildWorldListUnit(MenuParts& parts, MenuManager& menu, WorldSelector& worlds) {
  RectTransform* panel = Inner(UnitPanel(parts, "World List", true));
  Title(panel, "worlds_title");

  RectTransform* view = Element("Scroll View", panel);
  // The insets keep the list clear of the title above and the button row below; the mask cuts off
  // entries scrolled past these edges.
  view->Stretch({0, 110}, {0, 84});
  AddImage(view, {0, 0, 0, 0.18f}, 14);
  view->gameObject().AddComponent<RectMask2D>();
  RectTransform* content = Element("Content", view);
  // Pinned to the top edge with its pivot there, so the list grows downward and its first entry
  // stays put as the height changes.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->sizeDelta = {0, 0};
  auto* group = content->gameObject().AddComponent<VerticalLayoutGroup>();
  group->padding = {10, 10, 10, 10};
  group->spacing = 12;
  // The layout sets the entries' width but not their height, and the fitter then sizes the content
  // to their sum. Three entries make 10 + 3 × 116 + 2 × 12 + 10 = 392 units. Without the fitter
  // the content would keep its height of 0 and there would be nothing to scroll.
  group->childControlWidth = true;
  group->childControlHeight = false;
  group->childForceExpandHeight = false;
  content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit =
      ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->content.Reset(content);
  scroll->viewport.Reset(view);
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  worlds.contentPanel.Reset(&content->gameObject());
  // Needs the template to be registered already, which is why BuildMenu calls
  // RegisterEntryTemplate before any screen is built.
  worlds.entryTemplate = Templates::Get(kEntryTemplate);

  RectTransform* bottom = BottomRow(panel, "Buttons", 0, kButtonHeight);
  BackButton(parts, bottom, kWorldListUnit, [&menu] { menu.OpenUnit(kMainUnit); });
  // The free and the ad button fill the same place, so they must not be shown together. The
  // selector gets both to switch between, and the ad one starts hidden. Their left edge of 0.36
  // equals kBackShare; change them together or they will overlap Back or leave a hole.
  Button* free = RowButton(bottom, "New World", "world_new", kPrimary,
                           [&worlds] { worlds.CreateWorldMenu(); }, 0.36f, 1);
  Button* ad = RowButton(bottom, "New World Ad", "world_new", kPrimary,
                         [&worlds] { worlds.AdCreateWorldMenu(); }, 0.36f, 1);
  AdBadge(ad);
  worlds.freeNewWorld.Reset(&free->gameObject());
  worlds.adNewWorld.Reset(&ad->gameObject());
  ad->gameObject().SetActive(false);
}

void BuildWorldSettingsUnit(MenuParts& parts, MenuManager& menu, WorldSelector& worlds) {
  RectTransform* panel = Inner(UnitPanel(parts, "World Settings", true));
  Title(panel, "ws_title");
  Caption(panel, "ws_name", 78);
  InputField* name = MakeInput(Row(panel, "Name Row", 120, 76), "Name", false);
  name->GetComponent<RectTransform>()->Stretch();
  name->characterLimit = WorldSelector::kMaxNameLength;
  // The typed text is a separate component that may be absent, hence the check before it is
  // adjusted.
  if (Text* typed = name->textComponent.get()) {
    // The longest name still fits the field; nothing is drawn past its edge.
    typed->autoSize = true;
    typed->ellipsis = true;
  }
  auto* nameField = name->gameObject().AddComponent<UITextField>();
  nameField->input = name;
  worlds.worldName = nameField;

  Caption(panel, "ws_seed", 206);
  // One row split at 0.62: the input to the left, the random button to the right with its usual
  // gap of 8.
  RectTransform* seedRow = Row(panel, "Seed Row", 248, 76);
  InputField* seed = MakeInput(seedRow, "Seed", true);
  RectTransform* seedRt = seed->GetComponent<RectTransform>();
  seedRt->anchorMin = {0, 0};
  seedRt->anchorMax = {0.62f, 1};
  seedRt->sizeDelta = {0, 0};
  seedRt->anchoredPosition = {0, 0};
  auto* seedField = seed->gameObject().AddComponent<UITextField>();
  seedField->input = seed;
  worlds.worldSeed = seedField;
  Button* random = RowButton(seedRow, "Random Seed", "ws_random", kSecondary,
                             [&worlds] { worlds.RandomizeSeed(); }, 0.62f, 1, 26);
  worlds.worldSeedRandomButton.Reset(&random->gameObject());

  RectTransform* actions = Row(panel, "Actions", 352, 96);
  // Create fills the whole row, while Save and Delete split that same row at 0.62. Create
  // therefore belongs to a new world and the other two to an existing one; showing them at once
  // would stack them. The selector receives a reference to each of the three.
  Button* create = RowButton(actions, "Create", "ws_create", kPrimary, [&worlds] { worlds.CreateNewWorld(); });
  worlds.worldCreateButton.Reset(&create->gameObject());
  Button* save = RowButton(actions, "Save", "ws_save", kPrimary, [&worlds] { worlds.SaveWorldSettings(); }, 0, 0.62f);
  worlds.worldSaveButton.Reset(&save->gameObject());
  // A slip must never lose a world: the window names it and asks first.
  ConfirmWindow* confirm = parts.confirm;
  // `confirm` is copied into a local and captured by value because `parts` is gone by the time the
  // button is tapped. The selected world is read inside the callback, so the question names the
  // world chosen at that moment and not the one at build time.
  Button* del = RowButton(actions, "Delete", "ws_delete", kDanger, [&worlds, confirm] {
    const std::optional<WorldSelector::Config>& world = WorldSelector::SelectedWorld;
    // A damaged world is named by a localized text instead of its WorldName; with nothing selected
    // the name is empty.
    const std::string name = !world ? std::string()
                             : world->damaged ? Localization::Get("wrlddmg")
                                              : world->WorldName;
    confirm->Ask(Localization::Format(Localization::Get("ws_delete_ask"), name),
                 [&worlds] { worlds.DeleteWorld(); });
  }, 0.62f, 1, 28);
  worlds.worldDeleteButton.Reset(&del->gameObject());

  RectTransform* bottom = BottomRow(panel, "Buttons", 0, kButtonHeight);
  BackButton(parts, bottom, kWorldSettingsUnit, [&menu] {
    // Back to the list, or to the main screen when there is no world to list yet.
    menu.OpenUnit(WorldSelector::GetWorldList().empty() ? kMainUnit : kWorldListUnit);
  });
}

// Label on the left 0.42, slider on the rest. The key names the row object and also selects the
// label's text. The returned field sits on the slider's object, which is how the resolution row
// gets from the field to the slider's rectangle and its row.
UISliderField* SettingRow(RectTransform* panel, const std::string& key, float top, float min, float max) {
  RectTransform* row = Row(panel, key, top, 84);
  RectTransform* label = Element("Label", row);
  label->anchorMin = {0, 0};
  label->anchorMax = {0.42f, 1};
  label->sizeDelta = {0, 0};
  AddLocalizedText(label, key, 28, TextAnchor::MiddleLeft);
  Slider* slider = MakeSlider(row, "Slider", min, max);
  RectTransform* rt = slider->GetComponent<RectTransform>();
  rt->anchorMin = {0.42f, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  auto* field = slider->gameObject().AddComponent<UISliderField>();
  field->slider = slider;
  return field;
}

void BuildSettingsUnit(MenuParts& parts, MenuManager& menu, SettingsInstance& instance) {
  RectTransform* card = UnitPanel(parts, "Settings", true);
  // Built inactive with its panel, so the screen's Awake sees its sliders.
  auto* ui = card->gameObject().AddComponent<SettingsUI>();
  // The settings instance is still inactive here; BuildMenu activates it only after this link has
  // been made.
  instance.settings = ui;
  RectTransform* panel = Inner(card);
  Title(panel, "set_title");
  ui->sensitivitySlider = SettingRow(panel, "set_sens", 78, 0.2f, 3.0f);
  auto* resolution = SettingRow(panel, "set_res", 162, 0.3f, 1.0f);
  ui->resolutionSlider = resolution;
  {
    // Beside the scale, the switch that lets it follow the frame rate.
    RectTransform* slider = resolution->GetComponent<RectTransform>();
    // Shortens the slider that SettingRow stretched to the row's end. Its size is given by anchors
    // alone, so moving the right anchor is enough; the Auto button takes over from 0.8.
    slider->anchorMax = {0.78f, 1};
    GameObject& row = slider->transform().parent()->gameObject();
    auto* toggle = row.AddComponent<UIToggleField>();
    Button* button = RowButton(row.GetComponent<RectTransform>(), "Auto", "set_res_auto",
                               kSecondary, [toggle] { toggle->Flip(); }, 0.8f, 1, 26);
    toggle->image = button->GetComponent<Image>();
    toggle->onColor = kPrimary;
    toggle->offColor = kSecondary;
    ui->dynamicResolutionToggle = toggle;
  }
  ui->musicSlider = SettingRow(panel, "set_music", 246, 0.0f, 1.0f);
  ui->soundsSlider = SettingRow(panel, "set_sounds", 330, 0.0f, 1.0f);

  // The stepper spans what the save button below it spans, with room between the two rows.
  RectTransform* lang = Row(panel, "Language", 418, 70);
  RectTransform* langLabel = Element("Label", lang);
  langLabel->anchorMin = {0, 0};
  langLabel->anchorMax = {kBackShare, 1};
  langLabel->sizeDelta = {0, 0};
  AddLocalizedText(langLabel, "set_lang", 28, TextAnchor::MiddleLeft);
  RectTransform* stepper = Element("Stepper", lang);
  stepper->anchorMin = {kBackShare, 0};
  stepper->anchorMax = {1, 1};
  // The same 8 off the left that RowButton gives a button starting inside its row: 8 narrower and
  // moved 4 right. This lines the stepper up with the Save button below.
  stepper->sizeDelta = {-8, 0};
  stepper->anchoredPosition = {4, 0};
  // The argument true steps backwards and false forwards. The key is empty because the arrow is
  // not a localized text; the loop below adds it.
  RowButton(stepper, "Previous", "", kSecondary, [ui] { ui->SelectNextLanguage(true); }, 0, 0.24f);
  RowButton(stepper, "Next", "", kSecondary, [ui] { ui->SelectNextLanguage(false); }, 0.76f, 1);
  // The start fractions repeat those of the two buttons above, so each arrow is centred on its
  // button. The name in the middle runs between them, from 0.24 to 0.76.
  for (auto [name, arrow, from] : {std::tuple{"Previous", "<", 0.0f}, std::tuple{"Next", ">", 0.76f}}) {
    RectTransform* a = Element(std::string(name) + " Arrow", stepper);
    a->anchorMin = {from, 0};
    a->anchorMax = {from + 0.24f, 1};
    a->sizeDelta = {0, 0};
    AddText(a, arrow, 40)->bold = true;
  }
  RectTransform* langName = Element("Name", stepper);
  langName->anchorMin = {0.24f, 0};
  langName->anchorMax = {0.76f, 1};
  langName->sizeDelta = {0, 0};
  auto* langField = langName->gameObject().AddComponent<UITextField>();
  langField->label = AddText(langName, "", 30);
  ui->laguangeText = langField;

  RectTransform* bottom = BottomRow(panel, "Buttons", 0, kButtonHeight);
  BackButton(parts, bottom, kSettingsUnit, [&menu] { menu.OpenUnit(kMainUnit); });
  // Saves before leaving. The Back button beside it opens the main screen without calling
  // SaveSettings.
  RowButton(bottom, "Save", "set_save", kPrimary, [ui, &menu] {
    ui->SaveSettings();
    menu.OpenUnit(kMainUnit);
  }, 0.36f, 1);
}

// Builds one row of colour choices, for the suit or the visor according to `body`. Index i ties
// everything together: the palette colour shown, the ring's place in its list, and the number
// passed to the equip call.
void SwatchRow(RectTransform* panel, float top, SkinSwatches& swatches, bool body,
               SkinCostumization& skin) {
  RectTransform* row = Row(panel, body ? "Suit Colours" : "Visor Colours", top, 72);
  for (int i = 0; i < SkinCostumization::kColorCount; ++i) {
    const float from = i / float(SkinCostumization::kColorCount);
    const float to = (i + 1) / float(SkinCostumization::kColorCount);
    RectTransform* cell = Element("Swatch " + std::to_string(i), row);
    cell->anchorMin = {from, 0};
    cell->anchorMax = {to, 1};
    cell->sizeDelta = {0, 0};
    // Created before the button so it is drawn behind it. The ring is a disc of 70 under a disc of
    // 58, which leaves a rim of 6 showing; the radii 35 and 29 are half the sizes and make them
    // round.
    RectTransform* ring = Element("Ring", cell);
    ring->Place({0.5f, 0.5f}, {70, 70});
    AddImage(ring, kTextLight, 35)->raycastTarget = false;
    (body ? swatches.bodyRings : swatches.maskRings).emplace_back(&ring->gameObject());
    // `body` and `i` are captured by value, since both are gone once the row is built; `skin` is a
    // reference to the component.
    Button* b = MakeButton(cell, "Colour", "", SkinPaletteColor(i, 0), [&skin, body, i] {
      if (body)
        skin.EquipBodyColor(i);
      else
        skin.EquipMaskColor(i);
    });
    b->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {58, 58});
    b->GetComponent<Image>()->cornerRadius = 29;
  }
}

void BuildSkinUnit(MenuParts& parts, MenuManager& menu, SkinCostumization& skin) {
  RectTransform* card = UnitPanel(parts, "Skins", true);
  RectTransform* panel = Inner(card);
  // Placed on the card itself, so its per-frame work runs only while the skin screen is active.
  auto* swatches = card->gameObject().AddComponent<SkinSwatches>();
  swatches->skin = &skin;
  Title(panel, "skin_title");
  Caption(panel, "skin_body", 80);
  SwatchRow(panel, 124, *swatches, true, skin);
  Caption(panel, "skin_visor", 206);
  SwatchRow(panel, 250, *swatches, false, skin);
  RectTransform* keepRow = Row(panel, "Keep", 348, 96);
  Button* keep = RowButton(keepRow, "Keep", "skin_save", kPrimary, [&skin] { skin.SaveSkin(); });
  AdBadge(keep);
  swatches->keepButton = keep;
  RectTransform* noAd = Row(panel, "No Ad", 448, 40);
  AddLocalizedText(noAd, "skin_noad", 24, TextAnchor::MiddleCenter, kTextDim);
  swatches->noAdText.Reset(&noAd->gameObject());
  RectTransform* bottom = BottomRow(panel, "Buttons", 0, kButtonHeight);
  // BackButton registers this for the phone's Back key too, so a preview is taken off whichever
  // way the screen is left.
  BackButton(parts, bottom, kSkinUnit, [&skin, &menu] {
    skin.EquipSavedColors();  // a preview not kept is taken off
    menu.OpenUnit(kMainUnit);
  });
}

// A centred window over a dimmed screen, hidden until shown.
RectTransform* Window(MenuParts& parts, const std::string& name, const std::string& titleKey,
                      const std::string& textKey, GameObject*& object) {
  // Yields two objects: `object` receives the full-screen dimmer, which is what gets shown and
  // hidden, and the return value is the inner area where the caller places its buttons. The dimmer
  // is also listed with the Back key, and the card goes to ArrangeWindows, which replaces the size
  // set here.
  RectTransform* dim = Element(name, parts.root);
  dim->Stretch();
  AddImage(dim, {0, 0, 0, 0.6f});
  RectTransform* card = Element("Card", dim);
  card->anchorMin = {0.5f, 0.5f};
  card->anchorMax = {0.5f, 0.5f};
  card->sizeDelta = {660, 500};
  AddImage(card, {kCard.r, kCard.g, kCard.b, 1.0f}, 28);  // opaque: windows may stack
  RectTransform* inner = Inner(card, 32);
  Title(inner, titleKey, 0, 40);
  // BuildConfirmWindow finds this element by its name, so renaming it would leave the confirm
  // message without a text to write to.
  RectTransform* text = Element("Text", inner);
  text->Stretch({0, 110}, {0, 84});
  // No key: a text the caller fills in each time the window opens.
  Text* t = textKey.empty() ? AddText(text, "", 28, TextAnchor::UpperLeft, kTextDim)
                            : AddLocalizedText(text, textKey, 28, TextAnchor::UpperLeft, kTextDim);
  t->wrap = true;
  dim->gameObject().SetActive(false);
  object = &dim->gameObject();
  parts.windows.push_back(card);
  parts.backKey->windows.emplace_back(object);
  return inner;
}

void BuildWindows(MenuParts& parts, MenuManager& menu) {
  GameObject* news = nullptr;
  RectTransform* inner = Window(parts, "News", "news_title", "news_text", news);
  // The callback copies the pointer. `news` is a local variable, so capturing it by reference
  // would leave the callback reading a variable that no longer exists.
  RowButton(BottomRow(inner, "Buttons", 0, kButtonHeight), "Close", "close", kPrimary,
            [news] { news->SetActive(false); }, 0.3f, 1);
  menu.newsList.Reset(news);

  GameObject* update = nullptr;
  inner = Window(parts, "New Version", "newver_title", "newver_text", update);
  RectTransform* buttons = BottomRow(inner, "Buttons", 0, kButtonHeight);
  RowButton(buttons, "Later", "newver_later", kSecondary, [update] { update->SetActive(false); }, 0, 0.42f);
  RowButton(buttons, "Update", "newver_update", kPrimary, [&menu] { menu.OpenGooglePlay(); }, 0.42f, 1);
  menu.newVersionWindow.Reset(update);

  // A plain corner label, not made through Window: it has no dimmer or card and is not listed with
  // the Back key. It stays hidden until the manager shows it through checkVersionLoading.
  RectTransform* checking = Element("Checking Version", parts.root);
  checking->anchorMin = checking->anchorMax = {1, 0};
  checking->pivot = {1, 0};
  checking->sizeDelta = {380, 44};
  checking->anchoredPosition = {-24, 16};
  AddLocalizedText(checking, "verchk", 22, TextAnchor::MiddleRight, kTextDim);
  checking->gameObject().SetActive(false);
  menu.checkVersionLoading.Reset(&checking->gameObject());
}

// Built before the screens that ask it, drawn over them (a later sibling).
void BuildConfirmWindow(MenuParts& parts) {
  GameObject* window = nullptr;
  RectTransform* inner = Window(parts, "Confirm", "ws_delete_title", "", window);
  ConfirmWindow* confirm = parts.confirm;
  // The component itself already exists, made in BuildMenu before the screens so that the delete
  // button can capture its pointer. Here it gets its window, the last one added to the canvas root
  // and so drawn above the others.
  confirm->window.Reset(window);
  // Runs before the buttons are added, when the inner area holds just the title and the text.
  for (Transform* child : inner->transform().children())
    if (child->gameObject().name == "Text") confirm->message.Reset(child->gameObject().GetComponent<Text>());
  RectTransform* buttons = BottomRow(inner, "Buttons", 0, kButtonHeight);
  RowButton(buttons, "Cancel", "cancel", kSecondary, [confirm] { confirm->Cancel(); }, 0, 0.5f);
  RowButton(buttons, "Delete", "ws_delete", kDanger, [confirm] { confirm->Confirm(); }, 0.5f, 1);
}

void ArrangeWindows(MenuParts& parts, bool portrait) {
  for (RectTransform* w : parts.windows) w->sizeDelta = portrait ? Vector2(640, 620) : Vector2(700, 520);
}

// The order here carries the wiring: services and template first, then inactive objects with their
// components, then the interface that points at them, then activation. Moving an activation up
// would let a component wake with its references still unset.
void BuildMenu(Scene&) {
  UIRuntime::Install();
  BuildServicesObjects();
  RegisterEntryTemplate();

  // Published before anything reads the settings, so a first start can pick its language.
  static SettingsData languages;
  // Static because the settings component stores a pointer to it beyond this call; assigned
  // separately so that each build of the menu refreshes the contents, which a static initializer
  // would do only once.
  languages = SettingsData::FromLocalization();
  GameObject* settingsObject = GameObject::Create("Settings", nullptr, false);
  auto* settingsInstance = settingsObject->AddComponent<SettingsInstance>();
  settingsInstance->settingsData = &languages;

  Backdrop backdrop = BuildBackdrop();
  EventSystem::Ensure();

  GameObject* menuObject = GameObject::Create("Menu", nullptr, false);
  auto* menu = menuObject->AddComponent<MenuManager>();
  // The selector survives scene loads: on an object of its own, so the menu manager (and its
  // version check) goes with the menu scene.
  GameObject* selectorObject = GameObject::Create("WorldSelector", nullptr, false);
  auto* worlds = selectorObject->AddComponent<WorldSelector>();
  auto* skin = backdrop.astronautRenderer->gameObject().AddComponent<SkinCostumization>();
  skin->characterRenderer = backdrop.astronautRenderer;
  // Material i is made from the same palette entry as swatch i, so the number a swatch passes on
  // selects the colour it shows.
  for (int i = 0; i < SkinCostumization::kColorCount; ++i)
    skin->colorMaterials.push_back(AstronautModel::ColorMaterial(SkinPaletteColor(i, 0)));
  menuObject->AddComponent<StartPendingWorld>();
  // Only now, with the renderer and the colour materials in place, may the astronaut wake.
  backdrop.astronaut->gameObject().SetActive(true);

  Canvas* canvas = CreateCanvas("Menu Canvas", 0);
  MenuParts parts;
  parts.root = &canvas->rectTransform();
  parts.backKey = menuObject->AddComponent<MenuBackKey>();
  parts.backKey->menu = menu;
  parts.confirm = menuObject->AddComponent<ConfirmWindow>();
  // These five calls fix the unit numbers and must follow the order of the constants: main, world
  // list, world settings, settings, skins.
  BuildMainUnit(parts, *menu, *worlds);
  BuildWorldListUnit(parts, *menu, *worlds);
  BuildWorldSettingsUnit(parts, *menu, *worlds);
  BuildSettingsUnit(parts, *menu, *settingsInstance);
  BuildSkinUnit(parts, *menu, *skin);
  BuildWindows(parts, *menu);
  BuildConfirmWindow(parts);
  // Unit i gets panel i, so a unit constant finds the same screen here as in ArrangePanels.
  for (RectTransform* panel : parts.panels) {
    MenuManager::MenuUnit& unit = menu->units.emplace_back();
    unit.units.emplace_back(&panel->gameObject());
  }
  // The list is read afresh every time it is shown: worlds come and go on the other screens.
  menu->units[kWorldListUnit].onLoaded.AddListener([worlds] { worlds->LoadWorldsList(); });

  auto* layout = canvas->GetComponent<OrientationLayout>();
  // Captures copies, because the listener outlives this function's locals. The copy is taken now,
  // so a panel or window added to `parts` after this point would not be arranged. It is mutable
  // because the arranging functions take `parts` as non-const.
  layout->changed.AddListener([parts, backdrop](bool portrait) mutable {
    ArrangePanels(parts, portrait);
    ArrangeWindows(parts, portrait);
    PlaceBackdrop(backdrop, portrait);
  });
  // Comes after the listener is added, to give the panels, windows and backdrop their first
  // placement; the builders leave that to the listener.
  layout->Refresh(true);

  // The screen transition, over the menu and under the overlays.
  Canvas* fadeCanvas = CreateCanvas("Transition", 40);
  RectTransform* black = Element("Fade", &fadeCanvas->rectTransform());
  black->Stretch();
  AddImage(black, {0.01f, 0.015f, 0.04f, 1});
  auto* fadeGroup = black->gameObject().AddComponent<CanvasGroup>();
  // Starts fully transparent and lets taps through, so the full-screen black image neither hides
  // nor blocks the menu before the first transition.
  fadeGroup->alpha = 0.0f;
  fadeGroup->blocksRaycasts = false;
  auto* fade = black->gameObject().AddComponent<FadeEffect>();
  fade->group = fadeGroup;
  fade->fadeInSeconds = MenuManager::kTransitionSeconds;
  fade->fadeOutSeconds = MenuManager::kTransitionSeconds;
  menu->nextUnitAnimation = fade;

  // Settings wake first, then the selector, then the menu. StartPendingWorld sits on the menu
  // object and uses WorldSelector::Instance, so the selector has to be awake before it.
  settingsObject->SetActive(true);
  selectorObject->SetActive(true);
  menuObject->SetActive(true);
  // All panels were built inactive, so this call brings up the first screen. It skips the
  // transition because there is no earlier screen to fade from.
  menu->OpenUnitWithoutAnimation(kMainUnit);
}

}  // namespace

// Only stores a copy; nothing is played until a menu scene starts its components. Call it before
// loading the menu. A second call before then replaces the first world.
void PlayWorldOnStart(const WorldSelector::Config& world) { PendingWorld() = world; }

void RegisterMenuScene() {
  // Registers the builder under the name the scene is loaded by. BuildMenu runs at load, not here.
  SceneManager::RegisterScene("menu", BuildMenu);
}

}  // namespace sv
