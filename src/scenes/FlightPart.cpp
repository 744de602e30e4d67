/*
 * Sets up space flight in the gameplay scene and equips the ship template for it. BuildFlight
 * creates the flight camera, the FlightInput mode with its take-off and orbit panels, and the
 * boarding button on the planet view; buttons call back into the mode through a Ref.
 * FinishShipTemplate works separately, on a ship's root, and adds its fuel, flight path, sounds,
 * flame and boarding area. The destinations come from the content's flight list, matched by name
 * against the planets in PlanetManager, which must therefore hold them before BuildFlight runs.
 */
#include "scenes/FlightPart.h"

#include <memory>

#include "content/BuildingDef.h"
#include "content/ContentDatabase.h"
#include "flight/FlightCamera.h"
#include "flight/FlightInput.h"
#include "flight/ShipBuilding.h"
#include "flight/ShipFlightPath.h"
#include "flight/ShipTrigger.h"
#include "flight/TakeOffUI.h"
#include "input/BaseInputMode.h"
#include "inventory/InventoryItem.h"
#include "menu/MenuStyle.h"
#include "planet/Planet.h"
#include "planet/PlanetManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/log/Log.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "scenes/GameplayScene.h"
#include "scenes/ObjectTemplates.h"
#include "scenes/models/GameplayProps.h"
#include "widgets/ScrollSnap.h"
#include "widgets/SnapCarousel.h"
#include "widgets/UISlot.h"

namespace sv {
namespace {

// Slot size and spacing are shared by the slot template and the carousel, which must agree for
// snapping to land on a slot. Neighbouring slots are 92 + 24 = 116 apart.
constexpr float kSlotSize = 92.0f;
constexpr float kSlotSpacing = 24.0f;
const Color kStrip{0.05f, 0.07f, 0.12f, 0.8f};
const Color kCard{0.1f, 0.13f, 0.22f, 1.0f};
const Color kText{0.95f, 0.97f, 1.0f, 1.0f};
const Color kDim{0.7f, 0.76f, 0.88f, 1.0f};

// --- the ship's template ---

// The exhaust: a hot, fast cone out of the bell, streaming behind in world space.
ParticleSystem* Flame(Transform& at) {
  GameObject* go = GameObject::Create("FlightParticle", &at);
  // The flame point's +y leaves the bell; particles leave along their object's +z.
  go->transform().SetLocalRotation(Quat::Euler(-90, 0, 0));
  auto* fx = go->AddComponent<ParticleSystem>();
  fx->main.loop = true;
  // Silent until played through the ship's flightParticle reference.
  fx->main.playOnAwake = false;
  fx->main.startLifetime = 0.55f;
  fx->main.startSpeed = 9.0f;
  fx->main.startSize = 0.75f;
  fx->main.startColor = {1.0f, 0.78f, 0.3f, 1};
  // Far above what is needed: 90 particles a second living 0.55 seconds makes about 50 at a time,
  // so the cap does not thin the flame.
  fx->main.maxParticles = 300;
  // Emitted particles stay where they were released while the ship climbs away, which is what
  // draws the trail.
  fx->main.simulationSpace = ParticleSimulationSpace::World;
  fx->emission.rateOverTime = 90;
  fx->shape.shape = ParticleShape::Cone;
  fx->shape.radius = 0.35f;
  fx->shape.angle = 9;
  fx->stretch.enabled = true;
  fx->stretch.lengthScale = 2.2f;
  fx->colorOverLifetime.enabled = true;
  fx->colorOverLifetime.color = {{{0, {1.0f, 0.95f, 0.7f, 1}},
                                   {0.35f, {1.0f, 0.55f, 0.15f, 0.9f}},
                                   {1, {0.45f, 0.4f, 0.45f, 0}}}};
  // The colours above fade to zero alpha, which shows only with a blending material.
  fx->SetSharedMaterial(Unlit(Color::white(), BlendMode::Transparent));
  return fx;
}

// The static is filled by running the lambda on the first call, so the clip is synthesised once
// and shared by the ships that use it.
std::shared_ptr<AudioClip> Ignition() {
  static std::shared_ptr<AudioClip> clip = [] {
    SynthPatch p;
    SynthVoice roar;
    roar.wave = Waveform::Noise;
    roar.duration = 2.6f;
    roar.volume = 0.5f;
    roar.attack = 0.25f, roar.decay = 0.8f, roar.sustain = 0.5f, roar.release = 1.2f;
    roar.lowpass = 900;
    // Starts as a copy of the roar, so decay, sustain, release and lowpass carry over; a change to
    // those above changes the thump too.
    SynthVoice thump = roar;
    thump.wave = Waveform::Sine;
    // The pitch slides from 70 down to 38.
    thump.frequency = 70, thump.frequencyEnd = 38;
    thump.duration = 1.2f, thump.volume = 0.45f, thump.attack = 0.01f;
    p.voices = {roar, thump};
    return Synth::MakeClip("ignition", p, 77);
  }();
  return clip;
}

// Made once and shared, like the ignition, but built to loop.
std::shared_ptr<AudioClip> Engine() {
  static std::shared_ptr<AudioClip> clip = [] {
    SynthPatch p;
    p.length = 2.0f;
    SynthVoice rumble;
    rumble.wave = Waveform::Noise;
    rumble.duration = 2.0f;
    rumble.volume = 0.32f;
    // A flat envelope: no fade at either end, so the volume doesn't dip where the loop starts
    // over. The voice lasts exactly as long as the clip for the same reason.
    rumble.attack = 0, rumble.decay = 0, rumble.sustain = 1, rumble.release = 0;
    rumble.lowpass = 380;
    // A rate of 6 fits 12 whole swings into the 2 seconds, so the tremolo also joins up at the
    // loop point. A new rate or length should keep that a whole number.
    rumble.tremoloRate = 6, rumble.tremoloDepth = 0.15f;
    p.voices = {rumble};
    return Synth::MakeClip("engine", p, 78);
  }();
  return clip;
}

AudioSource* Sound(GameObject& root, const char* name, std::shared_ptr<AudioClip> clip, bool loop) {
  GameObject* go = GameObject::Create(name, &root.transform());
  auto* source = go->AddComponent<AudioSource>();
  source->clip = std::move(clip);
  source->loop = loop;
  return source;
}

// Keys held as (time, value), straight lines between them.
AnimationCurve LinearCurve(const std::vector<Vector2>& keys) {
  // One key or none makes no line, so the ship gets a smooth climb from 0 to 1 instead.
  if (keys.size() < 2) return AnimationCurve::EaseInOut(0, 0, 1, 1);
  std::vector<AnimationCurve::Key> out;
  for (size_t i = 0; i < keys.size(); ++i) {
    AnimationCurve::Key k{keys[i].x, keys[i].y, 0, 0};
    // Two keys at the same time, or out of order, give slope 0 instead of a division by zero or a
    // backwards slope.
    auto slope = [&](size_t a, size_t b) {
      const float dt = keys[b].x - keys[a].x;
      return dt > 0 ? (keys[b].y - keys[a].y) / dt : 0.0f;
    };
    // Each side of a key takes the slope of the segment on that side, so both ends of a segment
    // agree and the curve runs straight. For keys (0,0), (2,10), (4,12) the middle key gets 5
    // coming in and 1 going out. The outer sides of the first and last key stay 0.
    if (i > 0) k.inTangent = slope(i - 1, i);
    if (i + 1 < keys.size()) k.outTangent = slope(i, i + 1);
    out.push_back(k);
  }
  return AnimationCurve(std::move(out));
}

// --- the interface ---

Slider* Gauge(RectTransform* parent, const std::string& name, const std::string& key, Vector2 at,
              Color fillColour) {
  RectTransform* row = MenuStyle::Element(name, parent);
  // The row is placed by its bottom left corner, so `at` is measured from the strip's bottom left.
  row->Place({0, 0}, {300, 44}, at);
  row->pivot = {0, 0};
  RectTransform* label = MenuStyle::Element("Label", row);
  label->Place({0, 1}, {300, 20}, {0, 0});
  label->pivot = {0, 1};
  MenuStyle::AddLocalizedText(label, key, 15, TextAnchor::MiddleLeft, kDim);
  RectTransform* bar = MenuStyle::Element("Bar", row);
  bar->Place({0, 0}, {300, 18}, {0, 0});
  bar->pivot = {0, 0};
  MenuStyle::AddImage(bar, {0.16f, 0.2f, 0.3f, 1}, 9)->raycastTarget = false;
  RectTransform* fill = MenuStyle::Element("Fill", bar);
  fill->sizeDelta = {0, 0};
  MenuStyle::AddImage(fill, fillColour, 9)->raycastTarget = false;
  auto* slider = bar->gameObject().AddComponent<Slider>();
  slider->fillRect.Reset(fill);
  // Shows a value and takes no input; the white disabled tint keeps the fill in the colour passed
  // in.
  slider->interactable = false;
  slider->colors.disabledColor = Color::white();
  return slider;
}

void RegisterSlotTemplate() {
  Templates::Register(FlightPart::kSlotTemplate, [](GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->sizeDelta = {kSlotSize, kSlotSize};
    auto* element = root.AddComponent<LayoutElement>();
    // Repeats sizeDelta for layout groups, which go by the preferred size.
    element->preferredWidth = element->preferredHeight = kSlotSize;
    auto* slot = root.AddComponent<UISlot>();
    RectTransform* card = MenuStyle::Element("Card", rt);
    card->Stretch();
    // A corner radius of half the slot turns the square card into a circle.
    MenuStyle::AddImage(card, kCard, kSlotSize / 2);
    // Icon and number are children of the card, so whatever the slot does to this transform
    // carries them along.
    slot->parentTransform.Reset(card);
    RectTransform* icon = MenuStyle::Element("Icon", card);
    icon->Stretch({4, 4}, {4, 4});
    slot->slotImage.Reset(MenuStyle::AddImage(icon, Color::white(), 0));
    slot->slotImage->raycastTarget = false;
    RectTransform* number = MenuStyle::Element("Number", card);
    number->Place({1, 0}, {26, 22}, {-2, 2});
    number->pivot = {1, 0};
    slot->slotText.Reset(MenuStyle::AddText(number, "", 14, TextAnchor::MiddleCenter, kDim));
  });
}

ScrollSnap* Carousel(RectTransform* strip) {
  SnapCarousel carousel = SnapCarousel::Row(kSlotSize, kSlotSpacing, 440, 8);
  carousel.position = {0, -10};
  // Movement isn't clamped at the ends of the row, so the first and last planets can be brought to
  // the middle as well.
  carousel.movement = ScrollRect::MovementType::Unrestricted;
  return carousel.Build(strip);
}

// Takes the mode twice: `mode` to store the widgets now, `self` for the callbacks, which run much
// later and must check that it still exists.
void BuildTakeOffPanel(RectTransform* panel, FlightInput& mode, Ref<FlightInput> self) {
  RectTransform* takeoff = MenuStyle::Element("TakeOffPanel", panel);
  takeoff->Stretch();
  RectTransform* strip = HudStrip(takeoff, "Controls", 124, kStrip);
  // Each gauge is 44 high, so the climb gauge covers 14 to 58 and the fuel gauge 66 to 110 of the
  // strip's 124.
  mode.fuelSlider.Reset(Gauge(strip, "Fuel", "fl_fuel", {18, 66}, {1.0f, 0.62f, 0.2f, 1}));
  mode.takeoffSlider.Reset(Gauge(strip, "Climb", "fl_climb", {18, 14}, {0.35f, 0.75f, 1.0f, 1}));
  RectTransform* cells = MenuStyle::Element("FuelCells", strip);
  cells->Place({0, 0}, {120, 24}, {330, 74});
  cells->pivot = {0, 0};
  MenuStyle::AddLocalizedText(cells, "fl_cells", 15, TextAnchor::MiddleLeft, kDim);
  RectTransform* count = MenuStyle::Element("FuelCount", strip);
  count->Place({0, 0}, {60, 30}, {330, 46});
  count->pivot = {0, 0};
  Text* countText = MenuStyle::AddText(count, "0", 24, TextAnchor::MiddleLeft, kText);
  countText->bold = true;
  mode.fuelCount.Reset(countText);
  HudButton(strip, "RefuelButton", "fl_refuel", {1, 0}, {150, 56}, {-180, 34}, [self] {
    if (FlightInput* m = self.get()) m->TryRefuel();
  });
  // This button and the exit button are kept by the mode so it can change them later; the refuel
  // button is not, and relies on TryRefuel to decide whether anything happens.
  mode.takeoffButton.Reset(HudButton(strip, "TakeOffButton", "fl_takeoff", {1, 0}, {150, 56},
                                     {-14, 34}, [self] {
                                       if (FlightInput* m = self.get()) m->TakeOff();
                                     }));
  mode.exitButton.Reset(HudButton(takeoff, "ExitButton", "fl_exit", {1, 1}, {150, 48}, {-14, -14},
                                  [self] {
                                    if (FlightInput* m = self.get()) m->ExitFromShip();
                                  }));
  mode.takeoffUI.Reset(&takeoff->gameObject());
}

void BuildOrbitPanel(RectTransform* panel, FlightInput& mode, Ref<FlightInput> self) {
  RectTransform* orbit = MenuStyle::Element("OrbitPanel", panel);
  orbit->Stretch();
  RectTransform* title = MenuStyle::Element("Title", orbit);
  // Under the banner that runs through the flight.
  title->Place({0.5f, 1}, {420, 34}, {0, -84});
  MenuStyle::AddImage(title, kStrip, 10)->raycastTarget = false;
  RectTransform* label = MenuStyle::Element("Label", title);
  label->Stretch();
  MenuStyle::AddLocalizedText(label, "fl_choose", 17, TextAnchor::MiddleCenter, kText);

  RectTransform* strip = HudStrip(orbit, "Planets", 138, kStrip);
  ScrollSnap* snap = Carousel(strip);
  RectTransform* name = MenuStyle::Element("PlanetName", orbit);
  name->Place({0.5f, 0}, {400, 30}, {0, 152});
  Text* nameText = MenuStyle::AddText(name, "", 22, TextAnchor::MiddleCenter, kText);
  nameText->bold = true;
  HudButton(strip, "FlyButton", "fl_fly", {1, 0}, {150, 56}, {-14, 40}, [self] {
    if (FlightInput* m = self.get()) m->GoToPlanet();
  });
  mode.planetScroll.Reset(snap);
  // Taken from the finished carousel, so the carousel has to be built before this line.
  mode.planetContent.Reset(snap->content.get());
  mode.planetName.Reset(nameText);
  mode.orbitUI.Reset(&orbit->gameObject());
  // Of the two panels only this one starts hidden: opening the flight panel shows the take-off
  // controls first.
  orbit->gameObject().SetActive(false);
}

// Returns the planets in the order of the content's flight list, which need not be the order in
// PlanetManager. A name that matches nothing is logged and left out, so the result can be shorter
// than the list. Without a PlanetManager it is empty.
std::vector<Ref<Planet>> FlightPlanets(const ContentDatabase& content) {
  std::vector<Ref<Planet>> out;
  if (!PlanetManager::Instance) return out;
  for (const std::string& name : content.System().FlightPlanets) {
    Planet* found = nullptr;
    for (Planet* p : PlanetManager::Instance->planets)
      if (p && p->planetName == name) found = p;
    if (found) out.emplace_back(found);
    else Log::Warning("Flight list names no planet of the system: " + name);
  }
  return out;
}

void BuildFlight(GameplaySceneContext& c) {
  const ContentDatabase& content = ContentDatabase::Game();
  // Has to precede the Templates::Get for the planet slots further down.
  RegisterSlotTemplate();
  if (c.planetCamera) {
    // Done before the interface check below, so the flight camera exists even in a scene without
    // an interface.
    GameObject* go = GameObject::Create("FlightCamera", &c.planetCamera->transform());
    go->AddComponent<FlightCamera>()->rig = c.planetCamera;
  }
  if (!c.ui || !c.modesRoot) return;

  RectTransform* panel = MenuStyle::Element("FlightPanel", c.ui);
  panel->Stretch();
  panel->gameObject().SetActive(false);
  GameObject* go = GameObject::Create("Flight", &c.modesRoot->transform());
  auto* mode = go->AddComponent<FlightInput>();
  Ref<FlightInput> self(mode);
  BuildTakeOffPanel(panel, *mode, self);
  BuildOrbitPanel(panel, *mode, self);
  mode->fuelItem = ItemCatalogue::GetItemByName(content.Player().fuelItem);
  mode->planets = FlightPlanets(content);
  mode->planetSlot = Templates::Get(FlightPart::kSlotTemplate);
  // Only the outer panel is listed here. Take-off and orbit controls sit inside it and are
  // switched through takeoffUI and orbitUI.
  mode->modeObjects.emplace_back(&panel->gameObject());

  Transform* hud = c.ui->transform().Find("PlanetViewPanel");
  RectTransform* hudRect = hud ? hud->gameObject().GetComponent<RectTransform>() : nullptr;
  // The flight mode above is complete by now; without this panel just the boarding button is
  // missing, so a warning is enough.
  if (!hudRect) {
    Log::Warning("No planet-view panel: ships have no take-off button");
    return;
  }
  // Inactive until takeOffButton is set, so the component does not start without its button.
  GameObject* ui = GameObject::Create("TakeOffUI", &hudRect->transform(), false);
  auto* takeOff = ui->AddComponent<TakeOffUI>();
  Ref<TakeOffUI> board(takeOff);
  Button* button = HudButton(hudRect, FlightPart::kTakeOffButton, "fl_board", {0.5f, 0},
                             {190, 60}, {0, 84}, [board] {
                               if (TakeOffUI* t = board.get()) t->BoardShip();
                             });
  button->gameObject().SetActive(false);
  takeOff->takeOffButton.Reset(&button->gameObject());
  ui->SetActive(true);
}

}  // namespace

void FlightPart::Register() { AddGameplayScenePart(kName, BuildFlight); }

// Expects a root that already carries the ShipBuilding and its model; it copies the definition's
// fuel, path and trigger values and adds what a ship needs beyond an ordinary building.
void FinishShipTemplate(GameObject& root, ShipBuilding& ship, const BuildingDef& def) {
  ship.maxFuel = def.maxFuel;
  ship.currentFuel = def.currentFuel;
  auto* path = root.AddComponent<ShipFlightPath>();
  path->debugPathDistance = def.debugPathDistance;
  path->takeOffCurve = LinearCurve(def.takeOffCurve);
  // The slots have fixed meanings: 0 is the one-shot ignition, 1 the looping engine. Swapping them
  // would loop the wrong sound.
  path->audioSources[0].Reset(Sound(root, "Ignition", Ignition(), false));
  path->audioSources[1].Reset(Sound(root, "Engine", Engine(), true));
  ship.ship.Reset(path);
  // The flame needs a "Flame" point in the model. Without one the ship gets no exhaust and
  // flightParticle stays empty.
  if (Transform* point = root.transform().Find("Model/Flame")) ship.flightParticle.Reset(Flame(*point));
  // A child of its own, because it needs a different layer from the hull and a trigger volume that
  // blocks nothing.
  GameObject* area = GameObject::Create("TakeOffArea", &root.transform());
  area->layer = ObjectLayers::kTriggers;
  auto* volume = area->AddComponent<SphereCollider>();
  volume->radius = def.triggerRadius;
  volume->isTrigger = true;
  // The link back to the ship, so that a contact with the area can be passed on to the right one.
  area->AddComponent<ShipTrigger>()->ship.Reset(&ship);
}

}  // namespace sv
