#include "CraftPlanner.h"

#include <map>

#include "AutopilotRun.h"
#include "Flight.h"
#include "Miner.h"
#include "Packing.h"
#include "Placement.h"
#include "Fingers.h"
#include "WorldQuery.h"
#include "buildings/BuildSystem.h"
#include "buildings/ElectricityCraftBuilding.h"
#include "flight/FlightInput.h"
#include "inventory/CraftInput.h"
#include "inventory/InventoryItem.h"
#include "planet/Planet.h"
#include "planet/PlanetManager.h"
#include "platform/scene/Find.h"
#include "widgets/ScrollSnap.h"

namespace sv {
namespace {

constexpr int kMaxDepth = 4;

bool MadeAtAnyStation(const std::string& itemName) {
  for (ElectricityCraftBuilding* s : FindObjectsOfType<ElectricityCraftBuilding>())
    for (const auto& r : s->GetRecipes())
      if (r && r->Data && r->Data->Name == itemName) return true;
  return false;
}

// A recipe whose every ingredient is held, minable here or made at a station: not the ice
// recipe for fuel on a planet without ice.
bool RecipeWorksHere(const ElectricityCraftBuilding& station, int recipe) {
  for (const InventoryItemData& need : station.GetRecipes()[recipe]->receipt) {
    if (!need.Data || WorldQuery::Held(need.Data->Name) >= need.Count ||
        WorldQuery::DepositHere(need.Data->Name))
      continue;
    if (!MadeAtAnyStation(need.Data->Name)) return false;
  }
  return true;
}

// Whether the kind's recipes for the item all take energy.
bool NeedsPower(const std::string& kind, const std::string& itemName) {
  auto* def =
      dynamic_cast<ElectricityCraftBuilding*>(BuildSystem::GetBuildingByNameAsBuilding(kind));
  if (!def) return false;
  for (const auto& r : def->GetRecipes())
    if (r && r->Data && r->Data->Name == itemName && r->EnergyCost == 0) return false;
  return true;
}

bool Standing(const ElectricityCraftBuilding& s) {
  return s.IsInitialized() && !s.IsRemoved();
}

}  // namespace

std::pair<ElectricityCraftBuilding*, int> CraftPlanner::StationFor(const std::string& itemName) {
  // The station chosen last for this item is kept while it stands: the nearest flips as he
  // walks between two, and with it the ingredient he walks to fetch. A recipe that works
  // here comes first; with none, any recipe for it (its ingredients are then fetched).
  static std::map<std::string, const ElectricityCraftBuilding*> chosen;
  for (const bool strict : {true, false}) {
    std::pair<ElectricityCraftBuilding*, int> best{nullptr, -1};
    for (ElectricityCraftBuilding* s : FindObjectsOfType<ElectricityCraftBuilding>()) {
      if (!Standing(*s) || !WorldQuery::OnPlayersPlanet(s->transform().position())) continue;
      const auto& recipes = s->GetRecipes();
      for (int i = 0; i < static_cast<int>(recipes.size()); ++i) {
        if (!recipes[i] || !recipes[i]->Data || recipes[i]->Data->Name != itemName) continue;
        if (strict && !RecipeWorksHere(*s, i)) continue;
        if (chosen[itemName] == s) return {s, i};
        if (!best.first || WorldQuery::DistanceToPlayer(s->transform().position()) <
                               WorldQuery::DistanceToPlayer(best.first->transform().position()))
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

std::string CraftPlanner::StationKindFor(const std::string& itemName) {
  BuildSystem* build = BuildSystem::Instance;
  if (!build) return "";
  for (const Prefab& p : build->GetAccessedBuildings())
    if (auto* station = dynamic_cast<ElectricityCraftBuilding*>(BuildSystem::BuildingOf(p)))
      for (const auto& recipe : station->GetRecipes())
        if (recipe && recipe->Data && recipe->Data->Name == itemName) return station->Name;
  return "";
}

bool CraftPlanner::IsCraftable(const std::string& itemName) {
  return StationFor(itemName).first != nullptr || !StationKindFor(itemName).empty();
}

bool CraftPlanner::ObtainableHere(const std::string& itemName, int count, int depth) {
  if (WorldQuery::Held(itemName) >= count || WorldQuery::DepositHere(itemName)) return true;
  if (depth >= kMaxDepth) return false;
  // Any recipe for it, at a station standing here or at a kind that can be built here.
  BuildSystem* build = BuildSystem::Instance;
  if (!build) return false;
  for (const Prefab& p : build->GetAccessedBuildings()) {
    auto* kind = dynamic_cast<ElectricityCraftBuilding*>(BuildSystem::BuildingOf(p));
    if (!kind) continue;
    bool standsHere = false;
    for (ElectricityCraftBuilding* s : FindObjectsOfType<ElectricityCraftBuilding>())
      standsHere = standsHere || (Standing(*s) && s->Name == kind->Name &&
                                  WorldQuery::OnPlayersPlanet(s->transform().position()));
    for (const auto& recipe : kind->GetRecipes()) {
      if (!recipe || !recipe->Data || recipe->Data->Name != itemName) continue;
      if (!standsHere && !BuildableHere(kind->Name, depth + 1)) continue;
      // A powered recipe wants a panel and a battery standing: the autopilot builds those only
      // where the quests ask for them, and flies to a base that has them instead.
      if (recipe->EnergyCost > 0 && !Placement::PowerStandsHere()) continue;
      // As many crafts as the count takes: the ore held may do for one and not for two.
      const int crafts = recipe->Count > 0 ? (count + recipe->Count - 1) / recipe->Count : 1;
      bool all = true;
      for (const InventoryItemData& need : recipe->receipt)
        all = all && need.Data &&
              ObtainableHere(need.Data->Name, need.Count * crafts, depth + 1);
      if (all) return true;
    }
  }
  return false;
}

bool CraftPlanner::BuildableHere(const std::string& buildingName, int depth) {
  BuildingBase* def = BuildSystem::GetBuildingByNameAsBuilding(buildingName);
  if (!def || depth > kMaxDepth) return false;
  for (const InventoryItemData& need : def->Receipt)
    if (need.Data && !ObtainableHere(need.Data->Name, need.Count, depth + 1)) return false;
  return true;
}

std::string CraftPlanner::PlanetThatMakes(const std::string& itemName) {
  Planet* here = WorldQuery::PlayersPlanet();
  for (ElectricityCraftBuilding* s : FindObjectsOfType<ElectricityCraftBuilding>()) {
    if (!Standing(*s)) continue;
    Planet* there = PlanetManager::GetNearPlanet(s->transform().position());
    if (!there || there == here) continue;
    for (const auto& r : s->GetRecipes())
      if (r && r->Data && r->Data->Name == itemName) return there->planetName;
  }
  return "";
}

Step CraftPlanner::CraftOnce(const std::string& itemName, int depth) {
  auto [station, recipe] = StationFor(itemName);
  if (!station) {
    // None here: one is built where this planet gives its materials; else the base that
    // makes it is flown to; else it is built anyway (its materials fetched), or mined.
    const std::string kind = StationKindFor(itemName);
    if (!kind.empty() && depth < kMaxDepth && BuildableHere(kind) &&
        (Placement::PowerStandsHere() || !NeedsPower(kind, itemName)))
      return {Step::BuildStation, kind};
    if (const std::string planet = PlanetThatMakes(itemName); !planet.empty())
      return {Step::FlyTo, planet};
    if (!kind.empty() && depth < kMaxDepth) return {Step::BuildStation, kind};
    return {Step::Mine, itemName};
  }
  if (station->isCrafting) {
    // While it works, what its next craft wants is fetched (plates at the workbench while
    // the smelter makes steel), as a practised player does; never a flight away.
    for (const InventoryItemData& need : station->GetRecipes()[recipe]->receipt) {
      if (!need.Data || WorldQuery::Held(need.Data->Name) >= need.Count) continue;
      const Step next = NextFor(need.Data->Name, need.Count, depth + 1);
      if (next.kind == Step::Mine || (next.kind == Step::Craft && next.station != station))
        return next;
      break;
    }
    return {Step::WaitCraft, itemName, station, recipe};
  }
  for (const InventoryItemData& need : station->GetRecipes()[recipe]->receipt) {
    if (!need.Data || WorldQuery::Held(need.Data->Name) >= need.Count) continue;
    return NextFor(need.Data->Name, need.Count, depth + 1);
  }
  return {Step::Craft, itemName, station, recipe};
}

Step CraftPlanner::NextFor(const std::string& itemName, int count, int depth) {
  if (depth > 8 || WorldQuery::Held(itemName) >= count) return {};
  if (!IsCraftable(itemName)) {
    // An ore this planet has none of (the cobalt a death took half of, on Verdant): to a
    // planet that has it.
    if (!WorldQuery::DepositHere(itemName))
      if (const std::string planet = PlanetWithDeposit(itemName); !planet.empty())
        return {Step::FlyTo, planet};
    return {Step::Mine, itemName};
  }
  return CraftOnce(itemName, depth);
}

std::string CraftPlanner::PlanetWithDeposit(const std::string& itemName) {
  for (Planet* p : FindObjectsOfType<Planet>())
    if (p != WorldQuery::PlayersPlanet() && WorldQuery::DepositOn(itemName, p))
      return p->planetName;
  return "";
}

void CraftPlanner::Craft(const Step& step) {
  CraftInput* menu = CraftInput::Instance;
  ElectricityCraftBuilding* station = step.station;
  if (menu && menu->ModeEnabled()) {
    if (menu->Station() != station || station->isCrafting) {
      Fingers::BackToPlanetView();
      return;
    }
    ScrollSnap* snap = menu->scrollSnap.get();
    if (snap && snap->SelectedItemID != step.recipe) {
      Fingers::TurnCarouselTo(*snap, step.recipe);
      return;
    }
    const CraftInput::Refusal why = menu->CanCraft();
    Trace("autopilot craft %s: refusal %d energy %d\n", step.item.c_str(),
          static_cast<int>(why), station->GetEnergyCount());
    if (why == CraftInput::Refusal::Ok) Fingers::TapButton("CraftButton");
    return;
  }
  if (Fingers::BackToPlanetView()) return;
  Fingers::TapOrWalk<ElectricityCraftBuilding>(station, station->transform().position());
}

void CraftPlanner::Take(const Step& step) {
  switch (step.kind) {
    case Step::Mine: Miner::Mine(step.item); break;
    case Step::Craft: Craft(step); break;
    case Step::BuildStation: Placement::Build(step.item); break;
    case Step::FlyTo:
      // What the crafts there want of this planet's ores is mined before he boards.
      if (auto fetch = Packing::BeforeLeaving(step.item);
          fetch && !(FlightInput::Instance && FlightInput::Instance->ModeEnabled()))
        Take(*fetch);
      else
        Flight::Fly(step.item);
      break;
    default: Fingers::BackToPlanetView();  // the station works: wait in the planet view
  }
}

}  // namespace sv
