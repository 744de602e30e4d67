#include "Placement.h"

#include <cmath>
#include <vector>

#include "AutopilotRun.h"
#include "CraftPlanner.h"
#include "Fingers.h"
#include "WorldQuery.h"
#include "buildings/BuildSystem.h"
#include "buildings/ElectricityBase.h"
#include "inventory/InventoryItem.h"
#include "inventory/OreResource.h"
#include "planet/Planet.h"
#include "platform/render/Camera.h"
#include "platform/scene/Find.h"
#include "player/Player.h"
#include "widgets/ScrollSnap.h"

namespace sv {
namespace {

using ElectricityType = ElectricityBase::ElectricityType;

// Tries go 2.5 to 4.25 units from the anchor: within every wire's reach (6 to 8) with room for
// the other building's size. A preview farther off than this is not built.
constexpr float kAnchorReach = 5.0f;

// The BuildSystem carousel index of a building, or -1 while it is not unlocked.
int BuildSlotOf(const std::string& name) {
  BuildSystem* build = BuildSystem::Instance;
  if (!build) return -1;
  const auto& unlocked = build->GetAccessedBuildings();
  for (int i = 0; i < static_cast<int>(unlocked.size()); ++i)
    if (BuildingBase* b = BuildSystem::BuildingOf(unlocked[i]); b && b->Name == name) return i;
  return -1;
}

bool Standing(const BuildingBase& b) {
  return b.IsInitialized() && !b.IsRemoved();
}

}  // namespace

bool Placement::PowerStandsHere() {
  bool source = false, battery = false;
  for (ElectricityBase* b : FindObjectsOfType<ElectricityBase>()) {
    if (!Standing(*b) || !WorldQuery::OnPlayersPlanet(b->transform().position())) continue;
    source = source || b->Type == ElectricityType::source;
    battery = battery || b->Type == ElectricityType::battery;
  }
  return source && battery;
}

std::optional<Vector3> Placement::AnchorFor(const std::string& name) {
  // The drill goes where most iron veins lie within its reach.
  if (name == "Drill") {
    std::vector<Vector3> veins;
    for (OreResource* ore : FindObjectsOfType<OreResource>())
      if (ore->GetItemToCollect().Data && ore->GetItemToCollect().Data->Name == "IronOre" &&
          WorldQuery::OnPlayersPlanet(ore->transform().position()))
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
  // A powered building goes by what feeds it: batteries by a source, machines by a battery.
  auto* def = dynamic_cast<ElectricityBase*>(BuildSystem::GetBuildingByNameAsBuilding(name));
  if (!def || def->Type == ElectricityType::source) return std::nullopt;
  const ElectricityType feeder =
      def->Type == ElectricityType::battery ? ElectricityType::source : ElectricityType::battery;
  BuildingBase* best = nullptr;
  for (ElectricityBase* b : FindObjectsOfType<ElectricityBase>()) {
    if (!Standing(*b) || b->Type != feeder) continue;
    if (!WorldQuery::OnPlayersPlanet(b->transform().position())) continue;
    if (!best || WorldQuery::DistanceToPlayer(b->transform().position()) <
                     WorldQuery::DistanceToPlayer(best->transform().position()))
      best = b;
  }
  if (!best) return std::nullopt;
  return best->transform().position();
}

void Placement::Build(const std::string& name) {
  AutopilotRun& r = AutopilotRun::Get();
  BuildSystem* build = BuildSystem::Instance;
  if (!build) return;
  if (BuildingBase* def = BuildSystem::GetBuildingByNameAsBuilding(name)) {
    for (const InventoryItemData& need : def->Receipt) {
      if (!need.Data || WorldQuery::Held(need.Data->Name) >= need.Count) continue;
      const Step step = CraftPlanner::NextFor(need.Data->Name, need.Count);
      // The menu stays open when the step is a station to build (that is its own placing) or a
      // flight (whose fuel may want one).
      if (build->ModeEnabled() && !(step.kind == Step::BuildStation && step.item != name) &&
          step.kind != Step::FlyTo) {
        Fingers::BackToPlanetView();
        return;
      }
      Trace("autopilot build %s needs %s: step %d %s\n", name.c_str(), need.Data->Name.c_str(),
            step.kind, step.item.c_str());
      if (step.kind == Step::BuildStation && step.item == name) return;
      CraftPlanner::Take(step);
      return;
    }
  }
  const int slot = BuildSlotOf(name);
  if (slot < 0) return;
  const std::optional<Vector3> anchor = AnchorFor(name);
  if (anchor && !Fingers::Sees(*anchor) && !build->ModeEnabled()) {
    Trace("autopilot build %s: walk to its anchor\n", name.c_str());
    // A station's menu left open from the last craft covers the ground.
    if (Fingers::BackToPlanetView()) return;
    Fingers::WalkToward(*anchor);
    return;
  }
  if (build->ModeEnabled() && r.placeAttempt > 40) {
    // Nowhere round here takes it: out of the menu, a few steps on, and again.
    r.placeAttempt = 0;
    r.detour = 8;  // decisions spent walking before the menu opens again
    ++r.detours;
    Fingers::BackToPlanetView();
    return;
  }
  if (r.detour > 0 && !build->ModeEnabled()) {
    --r.detour;
    if (Player* player = Player::Instance) {
      const Vector3 at = player->GetPosition();
      const float a = r.detours * 2.39996f;
      Fingers::WalkToward(at + Vector3(std::cos(a), std::sin(a), std::cos(a + 1.0f)) * 8.0f);
    }
    return;
  }
  if (!build->ModeEnabled()) {
    if (Fingers::BackToPlanetView()) return;
    Fingers::TapButton("BuildButton");
    r.placeAttempt = 0;
    return;
  }
  ScrollSnap* snap = build->scrollSnap.get();
  if (snap && snap->SelectedItemID != slot) {
    Fingers::TurnCarouselTo(*snap, slot);
    return;
  }
  // The preview goes where the tap met the ground: in front of a hill that hid the point
  // tried, it may stand out of its wires' reach, and is moved again.
  if (BuildingBase* preview = build->currentBuildObjectTemp.get(); preview && build->canBuild &&
      (!anchor || glm::length(preview->transform().position() - *anchor) < kAnchorReach)) {
    Fingers::TapButton("BuildObjectButton");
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
    const Vector3 dir = glm::normalize(at + (side * std::cos(angle) + fwd * std::sin(angle)) * dist - c);
    // The point tried is the ground there, and the tap must meet it there: not a hill in
    // front of it, which would take the preview out of its wires' reach.
    const std::optional<Vector3> q = Fingers::SurfaceAt(c, dir);
    auto p = q ? Fingers::OnScreen(*q) : std::nullopt;
    auto ground = p ? Fingers::WorldPoint(*p) : std::nullopt;
    const bool there = ground && glm::length(*ground - *q) < 1.0f;
    Trace("autopilot place try %d ok %d\n", n, there);

    if (there) Fingers::Tap(*p);
    return;
  }
  const Vector3 s = camera->WorldToScreenPoint(Player::Instance->GetPosition());
  const float radius = 110.0f + 14.0f * (n % 12);
  const Vector2 p(s.x + std::cos(angle) * radius, s.y + std::sin(angle) * radius * 0.7f);
  const Vector2 mn = Fingers::SafeMin(), mx = Fingers::SafeMax();
  if (p.x < mn.x || p.y < mn.y || p.x > mx.x || p.y > mx.y || !Fingers::ReachesWorld(p)) return;
  Fingers::Tap(p);
}

}  // namespace sv
