/*
 * Works out what must be mined here before a flight by reading ahead in the main quest branch.
 * BeforeLeaving turns craft and build quests into wanted items, looks up their recipes at stations
 * standing on the target planet, and sums the ingredients found here but not there. Each call
 * recomputes the list and returns one mining step, so the caller repeats it until nothing comes
 * back.
 */
#include "Packing.h"

#include <algorithm>
#include <map>

#include "AutopilotRun.h"
#include "WorldQuery.h"
#include "buildings/BuildSystem.h"
#include "buildings/ElectricityCraftBuilding.h"
#include "inventory/InventoryItem.h"
#include "planet/Planet.h"
#include "planet/PlanetManager.h"
#include "platform/scene/Find.h"
#include "quests/QuestBranch.h"

namespace sv {
namespace {

Planet* PlanetNamed(const std::string& key) {
  for (Planet* p : FindObjectsOfType<Planet>())
    if (p->planetName == key) return p;
  return nullptr;
}

// The Count > 0 test matters because pack divides by it. Null when no standing station there makes
// the item, and pack then adds nothing.
const InventoryItemCraftData* RecipeOn(const Planet* planet, const std::string& itemName) {
  for (ElectricityCraftBuilding* s : FindObjectsOfType<ElectricityCraftBuilding>()) {
    if (!s->IsInitialized() || s->IsRemoved() ||
        PlanetManager::GetNearPlanet(s->transform().position()) != planet)
      continue;
    for (const auto& r : s->GetRecipes())
      if (r && r->Data && r->Data->Name == itemName && r->Count > 0) return r.get();
  }
  return nullptr;
}

}  // namespace

std::optional<Step> Packing::BeforeLeaving(const std::string& planetKey) {
  const QuestBranch* branch = QuestBranch::Find(0);
  const Planet* there = PlanetNamed(planetKey);
  const Planet* here = WorldQuery::PlayersPlanet();
  if (!branch || !there || !here) return std::nullopt;
  std::map<std::string, int> take;
  auto pack = [&](const std::string& item, int want) {
    const InventoryItemCraftData* recipe = RecipeOn(there, item);
    if (!recipe || want <= 0) return;
    // Rounds up: 5 wanted at 2 per craft gives (5 + 1) / 2 = 3 crafts, so an ingredient used 4 at
    // a time adds 12.
    const int crafts = (want + recipe->Count - 1) / recipe->Count;
    for (const InventoryItemData& need : recipe->receipt)
      if (need.Data && WorldQuery::DepositOn(need.Data->Name, here) &&
          !WorldQuery::DepositOn(need.Data->Name, there))
        take[need.Data->Name] += crafts * need.Count;
  };
  const int from = branch->GetSelectedID();
  // When the current quest is itself a flight, the loop ends at once and nothing is packed.
  for (int i = from; i < branch->GetQuestCount(); ++i) {
    const std::string& action = branch->questData[i].actionName;
    if (action.rfind("on ", 0) == 0) break;  // the next flight: packed for then
    if (action.rfind("craft ", 0) == 0) {
      const std::string item = action.substr(6);
      const int need = branch->questData[i].NeedActions;
      // Held items are set against the current quest only; later craft quests are packed in full.
      pack(item, i == from ? need - WorldQuery::Held(item) : need);
    } else if (action.rfind("build ", 0) == 0) {
      if (BuildingBase* def = BuildSystem::GetBuildingByNameAsBuilding(action.substr(6)))
        for (const InventoryItemData& part : def->Receipt)
          if (part.Data) pack(part.Data->Name, part.Count - WorldQuery::Held(part.Data->Name));
    }
  }
  // Needs are summed over the quests first: 3 for one and 4 for another ask for 7 held.
  for (const auto& [item, count] : take)
    if (WorldQuery::Held(item) < count) {
      Trace("autopilot pack %s: %d of %d before flying to %s\n", item.c_str(),
            WorldQuery::Held(item), count, planetKey.c_str());
      return Step{Step::Mine, item};
    }
  return std::nullopt;
}

}  // namespace sv
