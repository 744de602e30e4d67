#include "Fingers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/IObjectClickable.h"
#include "flight/FlightInput.h"
#include "input/InputSystem.h"
#include "input/InputTouch.h"
#include "planet/Planet.h"
#include "planet/PlanetGenerator.h"
#include "platform/input/Input.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGraph.h"
#include "platform/nav/NavGraphs.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/Find.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "player/Player.h"
#include "widgets/ScrollSnap.h"
#include "widgets/UISlot.h"

namespace sv {
namespace {

// A tap on the ground that the walk would take, or nothing: not a building or deposit in
// the way (it would take the tap for itself) unless it is the goal.
std::optional<Vector2> GroundTap(const Vector3& q, const GameObject* goal);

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

std::optional<Vector2> GroundTap(const Vector3& q, const GameObject* goal) {
  auto s = Fingers::OnScreen(q);
  GameObject* hit = s ? Fingers::WorldHit(*s) : nullptr;
  if (!hit || (hit->GetComponentInParent<IObjectClickable>() && !(goal && IsUnder(hit, goal))))
    return std::nullopt;
  return s;
}

// The way he would walk to `target`, as the ground lies: round cliffs and up ramps. A person
// sees it; the autopilot reads it off the walkable surface.
std::vector<Vector3> WayThere(const Planet& planet, const Vector3& from, const Vector3& target) {
  std::vector<Vector3> path;
  const PlanetGenerator* generator = planet.GetGenerator();
  const NavGraph* graph = generator ? NavGraphs::Find(generator->planetID) : nullptr;
  if (!graph || graph->IsEmpty() || !graph->FindPath(from, target, path)) path.clear();
  return path;
}

}  // namespace

void Fingers::Tap(Vector2 p) {
  Trace("autopilot tap %.0f %.0f\n", p.x, p.y);
  Input::QueueMouseMove(p);
  Input::QueueMouseButton(0, true, p);
  Input::QueueMouseButton(0, false, p);
}

std::optional<Vector2> Fingers::TapPoint(const GameObject& element) {
  auto* rt = element.GetComponent<RectTransform>();
  if (!rt) return std::nullopt;
  const Vector2 c = rt->screenRect().center();
  const Vector2 screen = UI::ScreenSize();
  if (c.x < 0 || c.y < 0 || c.x > screen.x || c.y > screen.y) return std::nullopt;
  GameObject* hit = UI::Raycast(c);
  if (!hit || !IsUnder(hit, &element)) return std::nullopt;
  return c;
}

bool Fingers::TapButton(const std::string& name, const std::string& under) {
  for (Button* b : FindObjectsOfType<Button>()) {
    if (b->gameObject().name != name || !b->interactable) continue;
    if (!under.empty() && !HasAncestorNamed(b->gameObject(), under)) continue;
    if (auto p = TapPoint(b->gameObject())) {
      Trace("autopilot button %s\n", name.c_str());
      Tap(*p);
      return true;
    }
  }
  return false;
}

bool Fingers::PlanetViewOn() {
  return InputSystem::instance && InputSystem::instance->ModeEnabled();
}

bool Fingers::BackToPlanetView() {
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

bool Fingers::ReachesWorld(Vector2 p) {
  GameObject* hit = UI::Raycast(p);
  return !hit || hit->GetComponent<InputTouch>() != nullptr;
}

Vector2 Fingers::SafeMin() {
  return UI::ScreenSize() * Vector2(0.03f, 0.03f);
}
Vector2 Fingers::SafeMax() {
  return UI::ScreenSize() * Vector2(0.97f, 0.97f);
}

std::optional<Vector2> Fingers::OnScreen(const Vector3& world) {
  if (!InView(world)) return std::nullopt;
  const Vector3 s = Camera::main()->WorldToScreenPoint(world);
  if (!ReachesWorld({s.x, s.y})) return std::nullopt;
  return Vector2(s.x, s.y);
}

bool Fingers::InView(const Vector3& world) {
  Camera* camera = Camera::main();
  if (!camera) return false;
  const Vector3 s = camera->WorldToScreenPoint(world);
  const Vector2 mn = SafeMin(), mx = SafeMax();
  return s.z > 0 && s.x >= mn.x && s.y >= mn.y && s.x <= mx.x && s.y <= mx.y;
}

namespace {

std::optional<RaycastHit> TapRay(Vector2 screen) {
  Camera* camera = Camera::main();
  if (!camera || !InputSystem::instance) return std::nullopt;
  const Ray ray = camera->ScreenPointToRay(screen);
  RaycastHit hit;
  if (!Physics::Raycast(ray.origin, ray.direction, hit, InputSystem::kTapRayLength,
                        InputSystem::instance->targetLayerMask))
    return std::nullopt;
  return hit;
}

}  // namespace

GameObject* Fingers::WorldHit(Vector2 screen) {
  auto hit = TapRay(screen);
  return hit ? &hit->collider->gameObject() : nullptr;
}

bool Fingers::Sees(const Vector3& world) {
  if (!InView(world)) return false;
  const Vector3 s = Camera::main()->WorldToScreenPoint(world);
  const std::optional<Vector3> hit = WorldPoint({s.x, s.y});
  constexpr float kNear = 3.0f;  // what stands on it (a deposit, a building) is hit first
  return hit && glm::length(*hit - world) < kNear;
}

std::optional<Vector3> Fingers::SurfaceAt(const Vector3& centre, const Vector3& direction) {
  if (!InputSystem::instance) return std::nullopt;
  const Vector3 down = -glm::normalize(direction);
  constexpr float kHigh = 60.0f;  // above the tallest planet's peaks
  RaycastHit hit;
  if (!Physics::Raycast(centre - down * kHigh, down, hit, kHigh,
                        InputSystem::instance->targetLayerMask))
    return std::nullopt;
  return hit.point;
}

std::optional<Vector3> Fingers::WorldPoint(Vector2 screen) {
  auto hit = TapRay(screen);
  return hit ? std::optional<Vector3>(hit->point) : std::nullopt;
}

void Fingers::WalkToward(const Vector3& target, const GameObject* goal) {
  Player* player = Player::Instance;
  Planet* planet = player ? player->GetCurrentPlanet() : nullptr;
  if (!player || !planet) return;
  AutopilotRun& r = AutopilotRun::Get();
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
  auto tapWalk = [&](Vector2 s) {
    Tap(s);
    r.walked = true;
    r.walkFrom = a;
    r.walkWait = kWalkRepeatSeconds;
  };
  // Where the way bends (a cliff between him and the goal), the farthest point along it
  // that shows, up to a dozen units on: the walk then goes round as the ground lies.
  const std::vector<Vector3> way = WayThere(*planet, a, target);
  if (way.size() > 2 && r.walkSkip < 3) {
    float along = 0;
    std::optional<Vector2> best;
    for (size_t i = 1; i < way.size() && along < 12.0f; ++i) {
      along += glm::length(way[i] - way[i - 1]);
      const Vector3 q = c + glm::normalize(way[i] - c) * radius;
      if (auto s = GroundTap(q, goal)) best = s;
    }
    if (best) {
      Trace("autopilot walk: along the way round (%zu bends)\n", way.size() - 2);
      tapWalk(*best);
      return;
    }
  }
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
      auto s = GroundTap(q, goal);
      if (!s || skip-- > 0) continue;
      tapWalk(*s);
      return;
    }
  // Nothing of the way shows: bring the camera back onto the astronaut.
  Trace("autopilot walk: no ground toward the goal shows\n");
  TapButton("MyLocationButton");
}

void Fingers::TurnCarouselTo(ScrollSnap& snap, int index) {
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

}  // namespace sv
