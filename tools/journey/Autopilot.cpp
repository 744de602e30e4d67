#include "Autopilot.h"

#include "JourneyReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

#include "buildings/BuildSystem.h"
#include "buildings/BuildingBase.h"
#include "buildings/ElectricityBase.h"
#include "buildings/ElectricityCraftBuilding.h"
#include "flight/FlightInput.h"
#include "flight/ShipBuilding.h"
#include "flight/ShipFlightPath.h"
#include "guidance/hints/HintManager.h"
#include "input/InputSystem.h"
#include "input/InputTouch.h"
#include "inventory/CraftInput.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/OreResource.h"
#include "planet/Planet.h"
#include "planet/PlanetManager.h"
#include "platform/app/App.h"
#include "platform/input/Input.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/Find.h"
#include "platform/scene/GameObject.h"
#include "platform/time/FrameLoop.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/OffscreenMarker.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "player/HealthManager.h"
#include "player/Player.h"
#include "quests/QuestBranch.h"
#include "widgets/ScrollSnap.h"
#include "widgets/UISlot.h"

namespace sv {
namespace {

using Clock = std::chrono::steady_clock;

// Seconds of frame time between two decisions: the interface gets a few frames to answer a
// tap (a panel opening, a carousel turning) before the next one is chosen.
constexpr float kThinkSeconds = 0.25f;
// A walk tap is not repeated while the astronaut is still on his way.
constexpr float kWalkRepeatSeconds = 2.0f;

struct Run {
  AutopilotOptions options;
  Clock::time_point wallStart = Clock::now();
  double gameSeconds = 0;    // game time played in this process
  double sinceProgress = 0;  // frame time since the last completed quest
  float think = 0;
  float walkWait = 0;
  int lastQuest = -1;
  int deaths = 0;
  bool wasDead = false;
  long mined = 0;
  std::map<std::string, int> lastCounts;  // ore stacks a frame ago, to count what is mined
  int placeAttempt = 0;
  int detour = 0;
  bool walked = false;  // the last decision tapped a walk
  Vector3 walkFrom{0, 0, 0};
  int walkSkip = 0;
  int detours = 0;
  int exitCode = 0;
  bool finished = false;
};

Run& R() {
  static Run run;
  return run;
}

// SV_AUTOPILOT_TRACE=1 in the environment: every decision and tap on stderr.
template <class... Args>
void Trace(const char* format, Args... args) {
  static const bool on = std::getenv("SV_AUTOPILOT_TRACE") != nullptr;
  if (on) std::fprintf(stderr, format, args...);
}

void Tap(Vector2 p) {
  Trace("autopilot tap %.0f %.0f\n", p.x, p.y);
  Input::QueueMouseMove(p);
  Input::QueueMouseButton(0, true, p);
  Input::QueueMouseButton(0, false, p);
}

bool IsUnder(const GameObject* object, const GameObject* ancestor) {
  for (const Transform* t = &object->transform(); t; t = t->parent())
    if (&t->gameObject() == ancestor) return true;
  return false;
}

bool HasAncestorNamed(const GameObject& object, const std::string& name) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().name == name) return true;
  return false;
}

// The middle of an interface element when a tap there would reach it (not covered).
std::optional<Vector2> TapPoint(const GameObject& element) {
  auto* rt = element.GetComponent<RectTransform>();
  if (!rt) return std::nullopt;
  const Vector2 c = rt->screenRect().center();
  const Vector2 screen = UI::ScreenSize();
  if (c.x < 0 || c.y < 0 || c.x > screen.x || c.y > screen.y) return std::nullopt;
  GameObject* hit = UI::Raycast(c);
  if (!hit || !IsUnder(hit, &element)) return std::nullopt;
  return c;
}

// Taps the first shown, enabled button of this name (under an object named `under`, if
// given). True if it tapped.
bool TapButton(const std::string& name, const std::string& under = "") {
  for (Button* b : FindObjectsOfType<Button>()) {
    if (b->gameObject().name != name || !b->interactable) continue;
    if (!under.empty() && !HasAncestorNamed(b->gameObject(), under)) continue;
    if (auto p = TapPoint(b->gameObject())) {
      Tap(*p);
      return true;
    }
  }
  return false;
}

int Held(const std::string& itemName) {
  InventoryManager* inv = InventoryManager::Instance;
  InventoryItem* item = ItemCatalogue::GetItemByName(itemName);
  if (!inv || !item) return 0;
  const InventoryItemData* stack = inv->GetItem(item);
  return stack ? stack->Count : 0;
}

bool PlanetViewOn() {
  return InputSystem::instance && InputSystem::instance->ModeEnabled();
}

// Closes whatever panel is open, back to the planet view.
bool BackToPlanetView() {
  if (PlanetViewOn()) return false;
  if (FlightInput* flight = FlightInput::Instance; flight && flight->ModeEnabled())
    return TapButton("ExitButton");  // the ship's get-out, while it stands
  if (TapButton("CloseButton") || TapButton("ResumeButton") || TapButton("CancelButton"))
    return true;
  for (Button* b : FindObjectsOfType<Button>())
    if (b->gameObject().name == "CloseButton")
      Trace("autopilot back: close button active %d interactable %d tappable %d\n",
            b->gameObject().activeInHierarchy(), b->interactable,
            TapPoint(b->gameObject()).has_value());
  return false;
}

// True when a tap at the point goes to the world: it lands on the touch surface, under
// every panel, and no panel takes it first.
bool ReachesWorld(Vector2 p) {
  GameObject* hit = UI::Raycast(p);
  return !hit || hit->GetComponent<InputTouch>() != nullptr;
}

Vector2 ScreenSafeMin() {
  return UI::ScreenSize() * Vector2(0.03f, 0.03f);
}
Vector2 ScreenSafeMax() {
  return UI::ScreenSize() * Vector2(0.97f, 0.97f);
}

// Where a world point shows on screen, if it does, inside the part of the screen that the
// HUD leaves free.
std::optional<Vector2> OnScreen(const Vector3& world) {
  Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  const Vector3 s = camera->WorldToScreenPoint(world);
  const Vector2 mn = ScreenSafeMin(), mx = ScreenSafeMax();
  if (s.z <= 0 || s.x < mn.x || s.y < mn.y || s.x > mx.x || s.y > mx.y) return std::nullopt;
  if (!ReachesWorld({s.x, s.y})) return std::nullopt;
  return Vector2(s.x, s.y);
}

// True when a world point projects into the part of the screen the HUD leaves free (a panel
// may still lie over it).
bool InView(const Vector3& world) {
  Camera* camera = Camera::main();
  if (!camera) return false;
  const Vector3 s = camera->WorldToScreenPoint(world);
  const Vector2 mn = ScreenSafeMin(), mx = ScreenSafeMax();
  return s.z > 0 && s.x >= mn.x && s.y >= mn.y && s.x <= mx.x && s.y <= mx.y;
}

// What a tap at a screen point would hit in the world (as the planet view casts it).
GameObject* WorldHit(Vector2 screen) {
  Camera* camera = Camera::main();
  if (!camera || !InputSystem::instance) return nullptr;
  const Ray ray = camera->ScreenPointToRay(screen);
  RaycastHit hit;
  if (!Physics::Raycast(ray.origin, ray.direction, hit, 100.0f,
                        InputSystem::instance->targetLayerMask))
    return nullptr;
  return &hit.collider->gameObject();
}

// Taps the ground a few steps from the astronaut toward a point on his planet.
void WalkToward(const Vector3& target, const GameObject* goal = nullptr) {
  Player* player = Player::Instance;
  Planet* planet = player ? player->GetCurrentPlanet() : nullptr;
  if (!player || !planet) return;
  Run& r = R();
  const bool walking = player->agent && player->agent->currentSpeed() > 0.5f;
  if (walking && r.walkWait > 0) return;
  const Vector3 a = player->GetPosition(), c = planet->transform().position();
  const Vector3 up = glm::normalize(a - c);
  Vector3 along = target - a;
  along -= up * glm::dot(along, up);
  const float distance = glm::length(along);
  if (distance < 1e-3f) return;
  along /= distance;
  const float radius = glm::length(a - c);
  const Vector3 side = glm::cross(up, along);
  // A walk tap that did not move him (ground he cannot reach, a tap the world ignored) is not
  // made again: the next way round is tried.
  if (r.walked && glm::length(a - r.walkFrom) < 0.3f)
    ++r.walkSkip;
  else if (r.walked)
    r.walkSkip = 0;
  r.walked = false;
  int skip = r.walkSkip % 25;
  // Straight toward it first; then, when that ground does not show or takes no tap, off to
  // either side (round a building, out from under a panel).
  // Last, away from it: a cliff between him and the goal hides every way ahead, and a few
  // steps back bring round the ground the camera shows.
  for (float turn : {0.0f, 0.9f, -0.9f, 1.8f, -1.8f, 2.6f, -2.6f, 3.14f})
    for (float step : {14.0f, 10.0f, 7.0f, 4.0f, 2.5f}) {
      if (turn == 0.0f && distance > 4.0f) step = std::min(step, distance);
      const Vector3 way = along * std::cos(turn) + side * std::sin(turn);
      const Vector3 q = c + glm::normalize(a + way * step - c) * radius;
      auto s = OnScreen(q);
      // Ground only: a building or deposit in the way would take the tap for itself.
      GameObject* hit = s ? WorldHit(*s) : nullptr;
      if (!hit || (hit->GetComponentInParent<IObjectClickable>() && !(goal && IsUnder(hit, goal))))
        continue;
      if (skip-- > 0) continue;
      Tap(*s);
      r.walked = true;
      r.walkFrom = a;
      r.walkWait = kWalkRepeatSeconds;
      return;
    }
  // Nothing of the way shows: bring the camera back onto the astronaut.
  Trace("autopilot walk: no ground toward the goal shows\n");
  TapButton("MyLocationButton");
}

// Taps an object of the world if it shows and a tap would reach it; else walks toward it.
template <class T>
void TapOrWalk(T* target, const Vector3& where) {
  for (const Vector3& p : {where, target->transform().position()}) {
    auto s = OnScreen(p);
    if (!s) continue;
    GameObject* hit = WorldHit(*s);
    if (hit && hit->GetComponentInParent<T>() == target) {
      Tap(*s);
      R().walkWait = kWalkRepeatSeconds;
      return;
    }
  }
  WalkToward(where, &target->gameObject());
}

float DistanceToPlayer(const Vector3& p) {
  return Player::Instance ? glm::length(p - Player::Instance->GetPosition()) : 0.0f;
}

bool OnPlayersPlanet(const Vector3& p) {
  Player* player = Player::Instance;
  return player && PlanetManager::GetNearPlanet(p) == player->GetCurrentPlanet();
}

void Mine(const std::string& itemName) {
  if (BackToPlanetView()) return;
  Player* player = Player::Instance;
  if (!player) return;
  if (auto* current = dynamic_cast<OreResource*>(player->destinationResource());
      current && current->IsEnabled() && current->GetItemToCollect().Data &&
      current->GetItemToCollect().Data->Name == itemName)
    return;  // on the way there, or mining it
  OreResource* best = nullptr;
  for (OreResource* ore : FindObjectsOfType<OreResource>()) {
    const InventoryItem* item = ore->GetItemToCollect().Data;
    if (!ore->IsEnabled() || !item || item->Name != itemName) continue;
    if (!OnPlayersPlanet(ore->transform().position())) continue;
    if (!best || DistanceToPlayer(ore->transform().position()) <
                     DistanceToPlayer(best->transform().position()))
      best = ore;
  }
  Trace("autopilot mine %s: nearest %.1f away, mode planet view %d\n", itemName.c_str(),
        best ? DistanceToPlayer(best->transform().position()) : -1.0f, PlanetViewOn());
  if (best) TapOrWalk<Resource>(best, best->GetTargetPosition());
}

// Taps a carousel's slot `index`, or while it is out of view the shown slot nearest it on
// its side, which turns the carousel that way.
void TurnCarouselTo(ScrollSnap& snap, int index) {
  std::vector<UISlot*> slots;
  for (auto& slot : snap.contentSlots)
    if (UISlot* u = slot.get()) slots.push_back(u);
  if (slots.empty()) slots = snap.gameObject().GetComponentsInChildren<UISlot>();
  if (index < 0 || index >= static_cast<int>(slots.size())) return;
  const int from = std::clamp(snap.SelectedItemID, 0, static_cast<int>(slots.size()) - 1);
  const int dir = index > from ? 1 : -1;
  for (int i = index; i != from; i -= dir)
    if (auto p = TapPoint(slots[i]->gameObject())) {
      Tap(*p);
      return;
    }
}

struct Step {
  enum Kind { None, Mine, Craft, WaitCraft, BuildStation } kind = None;
  std::string item;
  ElectricityCraftBuilding* station = nullptr;
  int recipe = -1;
};

// The placed station nearest the astronaut with a recipe for `itemName`.
// True when a deposit of the item stands on the astronaut's planet.
bool DepositHere(const std::string& itemName) {
  for (OreResource* ore : FindObjectsOfType<OreResource>()) {
    const InventoryItem* item = ore->GetItemToCollect().Data;
    if (ore->IsEnabled() && item && item->Name == itemName &&
        OnPlayersPlanet(ore->transform().position()))
      return true;
  }
  return false;
}

// A recipe whose every ingredient is held, minable here or made at a station: not the ice
// recipe for fuel on a planet without ice.
bool RecipeWorksHere(const ElectricityCraftBuilding& station, int recipe) {
  for (const InventoryItemData& need : station.GetRecipes()[recipe]->receipt) {
    if (!need.Data || Held(need.Data->Name) >= need.Count || DepositHere(need.Data->Name)) continue;
    bool made = false;
    for (ElectricityCraftBuilding* s : FindObjectsOfType<ElectricityCraftBuilding>())
      for (const auto& r : s->GetRecipes())
        made = made || (r && r->Data && r->Data->Name == need.Data->Name);
    if (!made) return false;
  }
  return true;
}

std::pair<ElectricityCraftBuilding*, int> StationFor(const std::string& itemName) {
  // The station chosen last for this item is kept while it stands: the nearest flips as he
  // walks between two, and with it the ingredient he walks to fetch. A recipe that works
  // here comes first; with none, any recipe for it (its ingredients are then fetched).
  static std::map<std::string, const ElectricityCraftBuilding*> chosen;
  for (const bool strict : {true, false}) {
    std::pair<ElectricityCraftBuilding*, int> best{nullptr, -1};
    for (ElectricityCraftBuilding* s : FindObjectsOfType<ElectricityCraftBuilding>()) {
      if (!s->IsInitialized() || s->IsRemoved() || !OnPlayersPlanet(s->transform().position()))
        continue;
      const auto& recipes = s->GetRecipes();
      for (int i = 0; i < static_cast<int>(recipes.size()); ++i) {
        if (!recipes[i] || !recipes[i]->Data || recipes[i]->Data->Name != itemName) continue;
        if (strict && !RecipeWorksHere(*s, i)) continue;
        if (chosen[itemName] == s) return {s, i};
        if (!best.first || DistanceToPlayer(s->transform().position()) <
                               DistanceToPlayer(best.first->transform().position()))
          best = {s, i};
      }
    }
    if (best.first || !strict) {
      chosen[itemName] = best.first;
      return best;
    }
  }
  return {nullptr, -1};
}

// An unlocked station kind with a recipe for `itemName` (the first in unlocking order), or "".
std::string StationKindFor(const std::string& itemName) {
  BuildSystem* build = BuildSystem::Instance;
  if (!build) return "";
  for (const Prefab& p : build->GetAccessedBuildings())
    if (auto* station = dynamic_cast<ElectricityCraftBuilding*>(BuildSystem::BuildingOf(p)))
      for (const auto& recipe : station->GetRecipes())
        if (recipe && recipe->Data && recipe->Data->Name == itemName) return station->Name;
  return "";
}

bool IsCraftable(const std::string& itemName) {
  return StationFor(itemName).first != nullptr || !StationKindFor(itemName).empty();
}

Step NextFor(const std::string& itemName, int count, int depth = 0);

// One craft of `itemName`, with what it takes got first.
Step CraftOnce(const std::string& itemName, int depth) {
  auto [station, recipe] = StationFor(itemName);
  if (!station) {
    // None here: one is built where a kind makes it, else it is mined.
    const std::string kind = StationKindFor(itemName);
    if (!kind.empty() && depth < 4) return {Step::BuildStation, kind};
    return {Step::Mine, itemName};
  }
  if (station->isCrafting) return {Step::WaitCraft, itemName, station, recipe};
  for (const InventoryItemData& need : station->GetRecipes()[recipe]->receipt) {
    if (!need.Data || Held(need.Data->Name) >= need.Count) continue;
    return NextFor(need.Data->Name, need.Count, depth + 1);
  }
  return {Step::Craft, itemName, station, recipe};
}

Step NextFor(const std::string& itemName, int count, int depth) {
  if (depth > 8 || Held(itemName) >= count) return {};
  if (!IsCraftable(itemName)) return {Step::Mine, itemName};
  return CraftOnce(itemName, depth);
}

void Craft(const Step& step) {
  CraftInput* menu = CraftInput::Instance;
  ElectricityCraftBuilding* station = step.station;
  if (menu && menu->ModeEnabled()) {
    if (menu->Station() != station) {
      BackToPlanetView();
      return;
    }
    if (station->isCrafting) {
      BackToPlanetView();
      return;
    }
    ScrollSnap* snap = menu->scrollSnap.get();
    if (snap && snap->SelectedItemID != step.recipe) {
      TurnCarouselTo(*snap, step.recipe);
      return;
    }
    const CraftInput::Refusal why = menu->CanCraft();
    Trace("autopilot craft %s: refusal %d\n", step.item.c_str(), static_cast<int>(why));
    if (why == CraftInput::Refusal::Ok) TapButton("CraftButton");
    return;
  }
  if (BackToPlanetView()) return;
  TapOrWalk<ElectricityCraftBuilding>(station, station->transform().position());
}

// The BuildSystem carousel index of a building, or -1 while it is not unlocked.
int BuildSlotOf(const std::string& name) {
  BuildSystem* build = BuildSystem::Instance;
  if (!build) return -1;
  const auto& unlocked = build->GetAccessedBuildings();
  for (int i = 0; i < static_cast<int>(unlocked.size()); ++i)
    if (BuildingBase* b = BuildSystem::BuildingOf(unlocked[i]); b && b->Name == name) return i;
  return -1;
}

using ElectricityType = ElectricityBase::ElectricityType;

// Where a new building of this kind should stand (near it), if anywhere in particular: a
// powered one by what feeds it (batteries by a source, machines by a battery).
std::optional<Vector3> AnchorFor(const std::string& name) {
  // The drill goes where most iron veins lie within its reach.
  if (name == "Drill") {
    std::vector<Vector3> veins;
    for (OreResource* ore : FindObjectsOfType<OreResource>())
      if (ore->GetItemToCollect().Data && ore->GetItemToCollect().Data->Name == "IronOre" &&
          OnPlayersPlanet(ore->transform().position()))
        veins.push_back(ore->transform().position());
    std::optional<Vector3> best;
    int bestCount = 0;
    for (const Vector3& v : veins) {
      int n = 0;
      for (const Vector3& w : veins) n += glm::length(v - w) < 4.5f;
      if (n > bestCount) bestCount = n, best = v;
    }
    return best;
  }
  auto* def = dynamic_cast<ElectricityBase*>(BuildSystem::GetBuildingByNameAsBuilding(name));
  if (!def || def->Type == ElectricityType::source) return std::nullopt;
  const ElectricityType feeder =
      def->Type == ElectricityType::battery ? ElectricityType::source : ElectricityType::battery;
  BuildingBase* best = nullptr;
  for (ElectricityBase* b : FindObjectsOfType<ElectricityBase>()) {
    if (!b->IsInitialized() || b->IsRemoved() || b->Type != feeder) continue;
    if (!OnPlayersPlanet(b->transform().position())) continue;
    if (!best || DistanceToPlayer(b->transform().position()) <
                     DistanceToPlayer(best->transform().position()))
      best = b;
  }
  if (!best) return std::nullopt;
  return best->transform().position();
}

void Build(const std::string& name) {
  Run& r = R();
  BuildSystem* build = BuildSystem::Instance;
  if (!build) return;
  if (BuildingBase* def = BuildSystem::GetBuildingByNameAsBuilding(name)) {
    for (const InventoryItemData& need : def->Receipt) {
      if (!need.Data || Held(need.Data->Name) >= need.Count) continue;
      const Step step = NextFor(need.Data->Name, need.Count);
      // The menu stays open when the step is a station to build: that is its own placing.
      if (build->ModeEnabled() && !(step.kind == Step::BuildStation && step.item != name)) {
        BackToPlanetView();
        return;
      }
      Trace("autopilot build %s needs %s: step %d %s\n", name.c_str(), need.Data->Name.c_str(),
            step.kind, step.item.c_str());
      if (step.kind == Step::Mine) Mine(step.item);
      if (step.kind == Step::Craft) Craft(step);
      if (step.kind == Step::BuildStation && step.item != name) Build(step.item);
      return;
    }
  }
  const int slot = BuildSlotOf(name);
  if (slot < 0) return;
  // A powered building goes by what feeds it: batteries by a source, machines by a battery.
  const std::optional<Vector3> anchor = AnchorFor(name);
  if (anchor && !InView(*anchor) && !build->ModeEnabled()) {
    Trace("autopilot build %s: walk to its anchor\n", name.c_str());
    // A station's menu left open from the last craft covers the ground.
    if (BackToPlanetView()) return;
    WalkToward(*anchor);
    return;
  }
  if (build->ModeEnabled() && r.placeAttempt > 40) {
    // Nowhere round here takes it: out of the menu, a few steps on, and again.
    r.placeAttempt = 0;
    r.detour = 8;  // decisions spent walking before the menu opens again
    ++r.detours;
    BackToPlanetView();
    return;
  }
  if (r.detour > 0 && !build->ModeEnabled()) {
    --r.detour;
    if (Player* player = Player::Instance) {
      const Vector3 at = player->GetPosition();
      const float a = r.detours * 2.39996f;
      WalkToward(at + Vector3(std::cos(a), std::sin(a), std::cos(a + 1.0f)) * 8.0f);
    }
    return;
  }
  if (!build->ModeEnabled()) {
    if (BackToPlanetView()) return;
    TapButton("BuildButton");
    r.placeAttempt = 0;
    return;
  }
  ScrollSnap* snap = build->scrollSnap.get();
  if (snap && snap->SelectedItemID != slot) {
    TurnCarouselTo(*snap, slot);
    return;
  }
  if (build->currentBuildObjectTemp.get() && build->canBuild) {
    TapButton("BuildObjectButton");
    return;
  }
  // Try the ground round the anchor (or the astronaut), a little further each time.
  Camera* camera = Camera::main();
  if (!camera || !Player::Instance) return;
  const int n = r.placeAttempt++;
  const float angle = n * 2.39996f;  // golden angle: the tries spread round
  if (anchor) {
    Planet* planet = Player::Instance->GetCurrentPlanet();
    if (!planet) return;
    const Vector3 c = planet->transform().position(), at = *anchor;
    const Vector3 up = glm::normalize(at - c);
    Vector3 side = glm::cross(up, std::abs(up.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0));
    side = glm::normalize(side);
    const Vector3 fwd = glm::cross(up, side);
    const float dist = 2.5f + 0.25f * (n % 8);
    const Vector3 q =
        c + glm::normalize(at + (side * std::cos(angle) + fwd * std::sin(angle)) * dist - c) *
                glm::length(at - c);
    auto p = OnScreen(q);
    Trace("autopilot place try %d ok %d\n", n, p.has_value());
    if (p) Tap(*p);
    return;
  }
  const Vector3 s = camera->WorldToScreenPoint(Player::Instance->GetPosition());
  const float radius = 110.0f + 14.0f * (n % 12);
  const Vector2 p(s.x + std::cos(angle) * radius, s.y + std::sin(angle) * radius * 0.7f);
  const Vector2 mn = ScreenSafeMin(), mx = ScreenSafeMax();
  if (p.x < mn.x || p.y < mn.y || p.x > mx.x || p.y > mx.y || !ReachesWorld(p)) return;
  Tap(p);
}

// Walks to the navigation marker the HUD points at.
void Locate() {
  if (BackToPlanetView()) return;
  HintManager* hints = HintManager::instance;
  if (!hints) return;
  for (const Ref<OffscreenMarker>& m : hints->navigationTargets)
    if (OffscreenMarker* marker = m.get()) {
      WalkToward(marker->transform().position());
      return;
    }
}

void Take(const Step& step) {
  if (step.kind == Step::Mine)
    Mine(step.item);
  else if (step.kind == Step::Craft)
    Craft(step);
  else if (step.kind == Step::BuildStation)
    Build(step.item);
  else
    BackToPlanetView();  // the station works: wait in the planet view
}

ShipBuilding* ShipHere() {
  ShipBuilding* best = nullptr;
  for (ShipBuilding* ship : FindObjectsOfType<ShipBuilding>())
    if (ship->IsInitialized() && !ship->IsRemoved() &&
        OnPlayersPlanet(ship->transform().position()))
      if (!best || DistanceToPlayer(ship->transform().position()) <
                       DistanceToPlayer(best->transform().position()))
        best = ship;
  return best;
}

// Boards the ship, fills the tank from the cells held, takes off, and in orbit flies to the
// planet named `planetKey` (none: stays in orbit).
void Fly(const std::string& planetKey) {
  FlightInput* flight = FlightInput::Instance;
  Player* player = Player::Instance;
  if (!flight || !player) return;
  if (flight->ModeEnabled()) {
    ShipBuilding* ship = FlightInput::PlayerShip();
    ShipFlightPath* path = FlightInput::PlayerPath();
    if (!ship) return;
    GameObject* orbit = flight->orbitUI.get();
    if (orbit && orbit->activeInHierarchy()) {
      if (planetKey.empty()) return;
      int want = -1;
      for (int i = 0; i < static_cast<int>(flight->planets.size()); ++i)
        if (Planet* p = flight->planets[i].get(); p && p->planetName == planetKey) want = i;
      ScrollSnap* snap = flight->planetScroll.get();
      if (want < 0 || !snap) return;
      if (snap->SelectedItemID != want)
        TurnCarouselTo(*snap, want);
      else
        TapButton("FlyButton");
      return;
    }
    if (path && path->IsFlying()) return;  // climbing or landing
    if (!ship->IsFull() && Held("FuelCell") > 0) {
      TapButton("RefuelButton");
      return;
    }
    if (ship->GetCurrentFuel() > 0) {
      TapButton("TakeOffButton");
      return;
    }
    TapButton("ExitButton");  // no fuel: out, to make some
    return;
  }
  if (BackToPlanetView()) return;
  ShipBuilding* ship = ShipHere();
  if (!ship) {
    Build("Ship");
    return;
  }
  if (ship->GetCurrentFuel() == 0 && Held("FuelCell") == 0) {
    Take(CraftOnce("FuelCell", 0));
    return;
  }
  TapOrWalk<ShipBuilding>(ship, ship->transform().position());
}

void PlayQuest(const QuestData& quest) {
  const std::string& action = quest.actionName;
  const auto space = action.find(' ');
  const std::string verb = action.substr(0, space);
  const std::string target = space == std::string::npos ? "" : action.substr(space + 1);
  Trace("autopilot quest \"%s\"\n", action.c_str());
  if (verb == "mine" || verb == "craft") {
    // A quest to mine a crafted item (a medkit from a crate) is one crafted here.
    Take(CraftOnce(target, 0));
  } else if (verb == "enter" || verb == "onorbit" || verb == "on") {
    Fly(verb == "on" ? target : "");
  } else if (verb == "build") {
    Build(target);
  } else if (verb == "locate") {
    Locate();
  }
}

void CountMined() {
  Run& r = R();
  InventoryManager* inv = InventoryManager::Instance;
  if (!inv) return;
  for (const auto& stack : inv->GetInventoryData()) {
    if (!stack || !stack->Data) continue;
    const std::string& name = stack->Data->Name;
    auto it = r.lastCounts.find(name);
    if (it != r.lastCounts.end() && stack->Count > it->second && !IsCraftable(name))
      r.mined += stack->Count - it->second;
    r.lastCounts[name] = stack->Count;
  }
}

int PlacedBuildings() {
  int n = 0;
  for (BuildingBase* b : FindObjectsOfType<BuildingBase>())
    if (b->IsInitialized() && !b->IsRemoved()) ++n;
  return n;
}

double WallSeconds() {
  return std::chrono::duration<double>(Clock::now() - R().wallStart).count();
}

void Finish(int code, const std::string& why) {
  Run& r = R();
  if (r.finished) return;
  r.finished = true;
  r.exitCode = code;
  std::printf(
      "journey totals game_minutes=%.2f wall_seconds=%.1f deaths=%d mined=%ld buildings=%d %s\n",
      r.gameSeconds / 60.0, WallSeconds(), r.deaths, r.mined, PlacedBuildings(), why.c_str());
  std::fflush(stdout);
  App::Quit();
}

void Frame() {
  Run& r = R();
  if (r.finished) return;
  const float dt = Time::unscaledDeltaTime();
  r.gameSeconds += Time::deltaTime();
  r.sinceProgress += dt;
  r.walkWait -= dt;

  QuestBranch* main = QuestBranch::Find(0);
  if (!main) return;  // still loading
  const int index = main->GetSelectedID();
  if (r.lastQuest < 0) {
    r.lastQuest = index;
    std::printf("journey start quest=%d\n", index);
    std::fflush(stdout);
  }
  for (; r.lastQuest < index; ++r.lastQuest) {
    std::printf("journey quest=%d game_minutes=%.2f wall_seconds=%.1f\n", r.lastQuest,
                r.gameSeconds / 60.0, WallSeconds());
    std::fflush(stdout);
    r.sinceProgress = 0;
    r.placeAttempt = 0;
    if (r.options.stopAfterQuest >= 0 && r.lastQuest >= r.options.stopAfterQuest) {
      Finish(0, "stopped=" + std::to_string(r.lastQuest));
      return;
    }
  }
  if (main->IsFinished()) {
    Finish(0, "finished");
    return;
  }
  if (r.sinceProgress > r.options.stuckGameMinutes * 60.0) {
    Finish(4, "stuck=" + std::to_string(index));
    return;
  }
  CountMined();
  const bool dead = Player::Instance && Player::Instance->IsDeath();
  if (dead && !r.wasDead) ++r.deaths;
  r.wasDead = dead;

  r.think -= dt;
  if (r.think > 0) return;
  r.think = kThinkSeconds;
  // Whatever asks for a tap first: the respawn screen, the cutscene's skip, a story dialog,
  // a message box.
  if (TapButton("RespawnFreeButton") || TapButton("SkipButton") ||
      TapButton("FullScreen", "QuestDialog") || TapButton("Close"))
    return;
  if (dead) return;
  PlayQuest(main->questData[index]);
}

}  // namespace

void Autopilot::Install(const AutopilotOptions& options) {
  R().options = options;
  JourneyReport::Install();
  FrameLoop::inputPhase.Subscribe([] { Frame(); });
}

int Autopilot::ExitCode() {
  return R().exitCode;
}

}  // namespace sv
