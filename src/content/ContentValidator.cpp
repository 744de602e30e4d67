/*
 * Checks the references and cross-record rules of loaded content, such as names that must exist
 * elsewhere, duplicates and planets placed too close. Run calls one check per kind of content.
 * Each check reads the records from the shared database, builds its own lookup sets and reports
 * through Error, which appends file, field and message to the shared error list. Nothing stops at
 * the first problem, so one run collects them all. The database must be filled before Run, because
 * checks look across kinds: quests, for example, consult stations, planets and spawnables.
 */
#include "content/ContentValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "content/ContentDatabase.h"

namespace sv {
namespace {

// These paths only label the reports. No check opens them, and spawnables take their file from the
// database instead, record by record.
const std::string kItems = "assets/items.json";
const std::string kBuildings = "assets/buildings.json";
const std::string kRecipes = "assets/recipes.json";
const std::string kLoot = "assets/loot.json";
const std::string kPlanets = "assets/planets.json";
const std::string kQuests = "assets/quests.json";
const std::string kPlayer = "assets/player.json";
const std::string kCutscene = "assets/cutscene.json";

// The colour names the terrain steps look up; any other name is a typo that would leave
// the intended one missing, and a missing name paints the planet magenta.
const char* const kColorNames[] = {"GrassColor", "DirtColor", "OceanColor", "ShoreColor", "HillColor"};

// Ships circle their planet 20 units above its radius; two orbits must not touch.
constexpr float kOrbitHeight = 20;

// Nine digits at most keeps the value within a 32-bit int (999999999 is below 2147483647).
// Refusing a leading zero gives each number one spelling, so "7" and "07" cannot both pass as
// different ids; it also rules out "0".
bool IsDecimalId(const std::string& s) {
  if (s.empty() || s.size() > 9 || s[0] == '0') return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Names become localization keys and, with a prefix, quest actions; keep them to plain
// identifiers so that the comparison without spaces and case cannot surprise anyone.
bool IsIdentifier(const std::string& s) {
  // The ranges are spelled out so that the result does not depend on the locale. An empty string
  // fails, which is why callers test for empty first when they want no report for it.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Takes exactly '#' and six hex digits of either case: "#1a2B3c" passes, "#FFF" and "1a2B3c" do
// not. The cast matters because isxdigit is undefined for a negative char, which a non-ASCII byte
// can be.
bool IsHexColor(const std::string& s) {
  if (s.size() != 7 || s[0] != '#') return false;
  return std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

bool Contains(const std::vector<std::string>& list, const std::string& v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

}  // namespace

// The one place that adds to the error list. It returns normally, so a caller carries on after a
// report and must still guard anything that depends on the failed check, such as a null lookup
// result.
void ContentValidator::Error(const std::string& file, const std::string& field, const std::string& message) {
  errors_.push_back({file, field, message});
}

// An empty name passes without a report, so callers need not test for it. A name that must be
// present has to be checked separately.
void ContentValidator::CheckItem(const std::string& file, const std::string& field, const std::string& name) {
  if (!name.empty() && !db_.FindItemByName(name))
    Error(file, field, fmt::format("item '{}' does not exist", name));
}

void ContentValidator::CheckStack(const std::string& file, const std::string& path, const ItemStackDef& stack) {
  CheckItem(file, path + ".Data", stack.Data);
}

// No check uses the outcome of another, so the order here decides only the order of the reports. A
// new check has to be called from here to take effect.
void ContentValidator::Run() {
  Items();
  Buildings();
  Recipes();
  Spawnables();
  Loot();
  Planets();
  Quests();
  Player();
  ActionNames();
  Cutscene();
}

void ContentValidator::Items() {
  std::map<std::string, size_t> ids, names;
  const auto& items = db_.Items();
  for (size_t i = 0; i < items.size(); ++i) {
    const ItemDef& item = items[i];
    std::string path = fmt::format("items[{}]", i);
    if (!item.id.empty()) {
      if (!IsDecimalId(item.id))
        Error(kItems, path + ".id", fmt::format("'{}' is not a decimal number (\"1\", \"2\", ...)", item.id));
      // emplace keeps the first entry for a key, so every later duplicate points back to the first
      // holder. If items 0, 3 and 5 share an id, both 3 and 5 name items[0]. A malformed id is
      // entered too and can draw both reports.
      auto [it, fresh] = ids.emplace(item.id, i);
      if (!fresh)
        Error(kItems, path + ".id",
              fmt::format("duplicate id '{}' (also items[{}] '{}')", item.id, it->second, items[it->second].Name));
    }
    if (!item.Name.empty()) {
      if (!IsIdentifier(item.Name))
        Error(kItems, path + ".Name", fmt::format("'{}' must be letters, digits and '_' only", item.Name));
      // The key is the normalized name, so two items that differ only in case count as the same
      // name. The message shows the spelling as written.
      auto [it, fresh] = names.emplace(NormalizeActionName(item.Name), i);
      if (!fresh) Error(kItems, path + ".Name", fmt::format("'{}' repeats items[{}]", item.Name, it->second));
    }
    if (!item.Color.empty() && !IsHexColor(item.Color))
      Error(kItems, path + ".Color", fmt::format("'{}' is not #RRGGBB", item.Color));
  }
}

void ContentValidator::Buildings() {
  std::map<std::string, size_t> names;
  const auto& list = db_.Buildings();
  for (size_t i = 0; i < list.size(); ++i) {
    const BuildingDef& b = list[i];
    std::string path = fmt::format("buildings[{}]", i);
    // An empty name skips the whole block; otherwise two unnamed buildings would be reported as
    // repeating each other.
    if (!b.Name.empty()) {
      if (!IsIdentifier(b.Name))
        Error(kBuildings, path + ".Name", fmt::format("'{}' must be letters, digits and '_' only", b.Name));
      auto [it, fresh] = names.emplace(NormalizeActionName(b.Name), i);
      if (!fresh) Error(kBuildings, path + ".Name", fmt::format("'{}' repeats buildings[{}]", b.Name, it->second));
      // Item and building names share the localization tables.
      if (db_.FindItemByName(b.Name))
        Error(kBuildings, path + ".Name", fmt::format("'{}' is also an item name; both are localization keys", b.Name));
    }
    if (!b.Color.empty() && !IsHexColor(b.Color))
      Error(kBuildings, path + ".Color", fmt::format("'{}' is not #RRGGBB", b.Color));
    for (size_t k = 0; k < b.Receipt.size(); ++k) CheckStack(kBuildings, fmt::format("{}.Receipt[{}]", path, k), b.Receipt[k]);
    // The link runs from the recipe list to the building, by exact name. Recipes() checks the
    // opposite direction, that each recipe list names a real crafting station.
    if (b.Kind == BuildingKind::CraftStation &&
        std::none_of(db_.Stations().begin(), db_.Stations().end(),
                     [&](const StationRecipesDef& s) { return s.Building == b.Name; }))
      Error(kBuildings, path + ".Name", fmt::format("crafting station '{}' has no recipes in recipes.json", b.Name));
  }
}

void ContentValidator::Recipes() {
  // Stays 0 when there is no battery at all, and then every recipe with a positive energy cost is
  // reported. With batteries of 100 and 250, a cost of 250 passes and 251 does not.
  int largestBattery = 0;
  for (const BuildingDef& b : db_.Buildings())
    if (b.Kind == BuildingKind::Battery) largestBattery = std::max(largestBattery, b.energyUnitsMax);
  std::set<std::string> seen;
  const auto& stations = db_.Stations();
  for (size_t s = 0; s < stations.size(); ++s) {
    const StationRecipesDef& st = stations[s];
    std::string path = fmt::format("stations[{}]", s);
    // May be null. The tests below use b only after the null case has been handled, so keep that
    // order.
    const BuildingDef* b = db_.FindBuilding(st.Building);
    if (!st.Building.empty()) {
      if (!b) Error(kRecipes, path + ".Building", fmt::format("building '{}' does not exist", st.Building));
      else if (b->Kind != BuildingKind::CraftStation)
        Error(kRecipes, path + ".Building", fmt::format("'{}' is a {}, not a CraftStation", st.Building, ToString(b->Kind)));
      // Tested even when the building is unknown or of the wrong kind, so a repeated bad name is
      // reported for both reasons.
      if (!seen.insert(st.Building).second)
        Error(kRecipes, path + ".Building", fmt::format("'{}' has a second recipe list", st.Building));
    }
    for (size_t r = 0; r < st.itemsToCraft.size(); ++r) {
      const RecipeDef& recipe = st.itemsToCraft[r];
      std::string rpath = fmt::format("{}.itemsToCraft[{}]", path, r);
      CheckItem(kRecipes, rpath + ".Data", recipe.Data);
      for (size_t k = 0; k < recipe.receipt.size(); ++k) {
        CheckStack(kRecipes, fmt::format("{}.receipt[{}]", rpath, k), recipe.receipt[k]);
        // Compares the ingredient with the product of this same recipe.
        if (recipe.receipt[k].Data == recipe.Data)
          Error(kRecipes, fmt::format("{}.receipt[{}].Data", rpath, k),
                fmt::format("'{}' is made from itself", recipe.Data));
      }
      // The crafting menu starts a craft only when the station's batteries already hold the
      // whole cost, so a cost above every battery's capacity can never be paid.
      if (recipe.EnergyCost > largestBattery)
        Error(kRecipes, rpath + ".EnergyCost",
              fmt::format("{} is above the largest battery capacity {}", recipe.EnergyCost, largestBattery));
    }
  }
}

void ContentValidator::Spawnables() {
  std::map<std::string, size_t> ids;
  const auto& list = db_.Spawnables();
  const auto& sounds = ContentDatabase::SoundNames();
  const auto& loops = ContentDatabase::LoopSoundNames();
  for (size_t i = 0; i < list.size(); ++i) {
    const SpawnableDef& s = list[i];
    // The source list runs parallel to the spawnables: entry i gives the file and JSON path of
    // spawnable i. Whatever adds, removes or reorders spawnables must do the same there, or
    // reports will point at the wrong record.
    const auto& [file, path] = db_.spawnableSources_[i];
    if (!s.ID.empty()) {
      if (!IsIdentifier(s.ID)) Error(file, path + ".ID", fmt::format("'{}' must be letters, digits and '_' only", s.ID));
      // Ids are compared exactly here. Two that differ only in case pass this test and are caught
      // in ActionNames, where their normalized quest actions meet.
      auto [it, fresh] = ids.emplace(s.ID, i);
      if (!fresh)
        Error(file, path + ".ID",
              fmt::format("duplicate spawnable id '{}' (also {} {})", s.ID, db_.spawnableSources_[it->second].first,
                          db_.spawnableSources_[it->second].second));
    }
    // The keys carry their leading dot because they are appended straight to the record's path.
    for (const auto& [key, value] : {std::pair{".Color", s.Color}, std::pair{".AccentColor", s.AccentColor}})
      if (!value.empty() && !IsHexColor(value)) Error(file, path + key, fmt::format("'{}' is not #RRGGBB", value));
    if (s.itemToCollect) CheckStack(file, path + ".itemToCollect", *s.itemToCollect);
    if (!s.breakSound.empty() && !Contains(sounds, s.breakSound))
      Error(file, path + ".breakSound", fmt::format("'{}' is not a sound cue", s.breakSound));
    // The test follows the loop sound list, but the names in the message are typed by hand and
    // need updating when that list changes.
    if (!s.collectSound.empty() && !Contains(loops, s.collectSound))
      Error(file, path + ".collectSound", fmt::format("'{}' is not a loop sound (rock, leaf)", s.collectSound));
    // The table name matters only for loot boxes; on other kinds it is not looked up.
    if (s.Kind == SpawnableKind::LootBox && !s.LootTable.empty() && !db_.FindLootTable(s.LootTable))
      Error(file, path + ".LootTable", fmt::format("loot table '{}' does not exist", s.LootTable));
  }
}

void ContentValidator::Loot() {
  std::set<std::string> names;
  const auto& tables = db_.LootTables();
  for (size_t t = 0; t < tables.size(); ++t) {
    std::string path = fmt::format("lootTables[{}]", t);
    // insert runs only for a non-empty name, so unnamed tables never count as duplicates of each
    // other.
    if (!tables[t].Name.empty() && !names.insert(tables[t].Name).second)
      Error(kLoot, path + ".Name", fmt::format("duplicate loot table '{}'", tables[t].Name));
    for (size_t e = 0; e < tables[t].lootItems.size(); ++e)
      CheckItem(kLoot, fmt::format("{}.lootItems[{}].Item", path, e), tables[t].lootItems[e].Item);
  }
}

void ContentValidator::Planets() {
  const auto& planets = db_.Planets();
  const SystemDef& sys = db_.System();
  // Ends up as the highest threshold of all solar panels, so a spawn point that passes suits the
  // most demanding one. The starting value of -1 is the lowest a dot product of unit vectors can
  // be, so without panels practically every direction passes.
  float threshold = -1;
  for (const BuildingDef& b : db_.Buildings())
    if (b.Kind == BuildingKind::SolarPanel) threshold = std::max(threshold, b.sunVisibilityThreshold);
  // SunForward is the way the light travels; negated, it points from a planet toward the sun.
  Vector3 towardSun = -Vec3::Normalize(sys.SunForward);

  std::map<std::string, size_t> names;
  std::map<int, size_t> ids;
  for (size_t i = 0; i < planets.size(); ++i) {
    const PlanetDef& p = planets[i];
    std::string path = fmt::format("planets[{}]", i);
    std::string owner = fmt::format(" for planet '{}'", p.planetName);
    if (!p.planetName.empty()) {
      if (!IsIdentifier(p.planetName))
        Error(kPlanets, path + ".planetName", fmt::format("'{}' must be letters, digits and '_' only", p.planetName));
      auto [it, fresh] = names.emplace(p.planetName, i);
      if (!fresh) Error(kPlanets, path + ".planetName", fmt::format("'{}' repeats planets[{}]", p.planetName, it->second));
      if (db_.FindItemByName(p.planetName) || db_.FindBuilding(p.planetName))
        Error(kPlanets, path + ".planetName", fmt::format("'{}' is also an item or building name", p.planetName));
    }
    // Unlike the name, the id has no empty value to skip, so every planet takes part.
    auto [idIt, idFresh] = ids.emplace(p.planetID, i);
    if (!idFresh)
      Error(kPlanets, path + ".planetID",
            fmt::format("{} is also the id of planet '{}'; each planet needs its own navigation graph", p.planetID,
                        planets[idIt->second].planetName));
    // Buildings and the spawner's copies are not children of the planet; a spinning planet
    // would slide its surface out from under them.
    if (p.Rotate)
      Error(kPlanets, path + ".Rotate", "must be false: buildings and spawned objects do not turn with the planet" + owner);

    // Holds only the recognised names found on this planet. A misspelt colour therefore gives two
    // reports: the unknown name here, and the intended one as missing in the loop below.
    std::set<std::string> colorNames;
    for (size_t c = 0; c < p.Colors.size(); ++c) {
      const std::string& n = p.Colors[c].name;
      std::string cpath = fmt::format("{}.Colors[{}].name", path, c);
      if (std::find(std::begin(kColorNames), std::end(kColorNames), n) == std::end(kColorNames))
        Error(kPlanets, cpath, fmt::format("'{}' is not a terrain colour name{}", n, owner));
      else if (!colorNames.insert(n).second)
        Error(kPlanets, cpath, fmt::format("'{}' is listed twice; only the first counts{}", n, owner));
    }
    for (const char* n : kColorNames)
      if (!colorNames.count(n)) Error(kPlanets, path + ".Colors", fmt::format("'{}' is missing{}", n, owner));

    // Equal bounds are allowed and mean a fixed size.
    if (p.ContinentsMinSize > p.ContinentsMaxSize)
      Error(kPlanets, path + ".ContinentsMinSize", "is above ContinentsMaxSize" + owner);
    if (p.MinShoreWidth > p.MaxShoreWidth) Error(kPlanets, path + ".MinShoreWidth", "is above MaxShoreWidth" + owner);

    // The cosine of the angle between the spawn direction and the sun: 1 directly below it, 0 at
    // the horizon, negative on the night side. With a threshold of 0.2, a spawn point 60 degrees
    // from the sun gives 0.5 and passes, while one at 90 degrees gives 0 and is reported. Landing
    // exactly on the threshold is reported too.
    float light = Vec3::Dot(Vec3::Normalize(p.SpawnDirection), towardSun);
    if (light <= threshold)
      Error(kPlanets, path + ".SpawnDirection",
            fmt::format("the spawn point is not in sunlight (sun height {:.2f}, solar panels need above {}){}", light,
                        threshold, owner));

    // The same spawnable may appear several times in this list, since only its existence is
    // checked. The settings list below must name each one once.
    for (size_t s = 0; s < p.spawnableObjects.size(); ++s)
      if (!p.spawnableObjects[s].Object.empty() && !db_.FindSpawnable(p.spawnableObjects[s].Object))
        Error(kPlanets, fmt::format("{}.spawnableObjects[{}].Object", path, s),
              fmt::format("spawnable '{}' does not exist{}", p.spawnableObjects[s].Object, owner));
    std::set<std::string> listed;
    for (size_t s = 0; s < p.settings.size(); ++s) {
      const std::string& id = p.settings[s].Spawnable;
      std::string spath = fmt::format("{}.settings[{}].Spawnable", path, s);
      if (id.empty()) continue;
      if (!db_.FindSpawnable(id)) Error(kPlanets, spath, fmt::format("spawnable '{}' does not exist{}", id, owner));
      else if (!listed.insert(id).second) Error(kPlanets, spath, fmt::format("'{}' is listed twice{}", id, owner));
    }

    // Looking only at earlier planets visits each pair once and puts the report on the later of
    // the two.
    for (size_t j = 0; j < i; ++j) {
      const PlanetDef& q = planets[j];
      // The free space between the two orbits. Radii of 100 and 120 need more than 100 + 120 + 40
      // = 260 units between centres: at 300 the gap is 40, at 250 it is -10 and the message says
      // 10.0. A gap of exactly 0 means touching and is refused.
      float gap = Vec3::Distance(p.Position, q.Position) - (p.Radius + q.Radius + 2 * kOrbitHeight);
      if (gap <= 0)
        Error(kPlanets, path + ".Position",
              fmt::format("orbits of '{}' and '{}' overlap by {:.1f} units", p.planetName, q.planetName, -gap));
    }
  }
  if (planets.empty()) Error(kPlanets, "planets", "no planets");

  if (sys.FlightPlanets.empty()) Error(kPlanets, "FlightPlanets", "is empty");
  std::set<std::string> flight;
  for (size_t i = 0; i < sys.FlightPlanets.size(); ++i) {
    const std::string& n = sys.FlightPlanets[i];
    std::string path = fmt::format("FlightPlanets[{}]", i);
    // An unknown planet is not added to the set, so listing it twice gives the same "does not
    // exist" report twice.
    if (!db_.FindPlanet(n)) Error(kPlanets, path, fmt::format("planet '{}' does not exist", n));
    else if (!flight.insert(n).second) Error(kPlanets, path, fmt::format("'{}' is listed twice", n));
  }
}

void ContentValidator::Quests() {
  const auto& branches = db_.Branches();
  // Null when no branch has ID 0. The side branch test below checks for this before reading the
  // main branch's quest list.
  const QuestBranchDef* main = db_.MainBranch();
  if (!main) Error(kQuests, "branches", "there is no main branch (ID 0)");
  std::set<int> ids;
  for (size_t b = 0; b < branches.size(); ++b) {
    const QuestBranchDef& br = branches[b];
    std::string path = fmt::format("branches[{}]", b);
    if (!ids.insert(br.ID).second) Error(kQuests, path + ".ID", fmt::format("branch {} is defined twice", br.ID));
    if (br.questData.empty()) Error(kQuests, path + ".questData", "is empty");
    // Tests whether a start is given, not its value, so a start at quest 0 counts as given.
    if (br.ID == 0 && br.StartWithMainQuest)
      Error(kQuests, path + ".StartWithMainQuest", "the main branch starts with the opening, not with itself");
    if (br.ID != 0) {
      // The start is a zero-based index into the main branch. With 12 main quests, 0 to 11 are
      // valid and 12 is reported as past quest 11.
      if (!br.StartWithMainQuest) Error(kQuests, path + ".StartWithMainQuest", "a side branch needs a start");
      else if (main && *br.StartWithMainQuest >= static_cast<int>(main->questData.size()))
        Error(kQuests, path + ".StartWithMainQuest",
              fmt::format("{} is past the main branch's last quest {}", *br.StartWithMainQuest,
                          main->questData.size() - 1));
    }
    for (size_t q = 0; q < br.questData.size(); ++q) {
      const QuestDef& quest = br.questData[q];
      std::string qpath = fmt::format("{}.questData[{}]", path, q);
      std::string owner = fmt::format(" for quest {}", br.LocalizationID(q));
      if (quest.questType == QuestType::FullscreenDialog) {
        if (!quest.actionName.empty())
          Error(kQuests, qpath + ".actionName", "a dialog is completed by a tap and takes no action" + owner);
      } else {
        // The chain below goes from empty to unresolved to the needs of each kind. The action's
        // fields are read only after the unresolved case is ruled out, so new cases belong after
        // it. Craft and locate are the kinds with further conditions.
        auto action = db_.ResolveAction(quest.actionName);
        if (quest.actionName.empty()) Error(kQuests, qpath + ".actionName", "a task needs an action" + owner);
        else if (!action)
          Error(kQuests, qpath + ".actionName",
                fmt::format("'{}' names no item, building, ship, planet or spawnable{}", quest.actionName, owner));
        else if (action->kind == QuestActionKind::Craft &&
                 std::none_of(db_.Stations().begin(), db_.Stations().end(), [&](const StationRecipesDef& s) {
                   // One recipe in any station's list is enough.
                   return std::any_of(s.itemsToCraft.begin(), s.itemsToCraft.end(),
                                      [&](const RecipeDef& r) { return r.Data == action->subject; });
                 }))
          Error(kQuests, qpath + ".actionName", fmt::format("no station crafts '{}'{}", action->subject, owner));
        else if (action->kind == QuestActionKind::Locate &&
                 std::none_of(quest.OnTaskLoaded.begin(), quest.OnTaskLoaded.end(), [&](const QuestEventDef& e) {
                   // Only this quest's own OnTaskLoaded counts; a marker added by an earlier quest
                   // or in OnCompleted does not satisfy it.
                   return e.Action == QuestEventAction::AddNavigationTo && e.Target == action->subject;
                 }))
          // "locate" is only reported for a navigation target, which the quest must set up.
          Error(kQuests, qpath + ".actionName",
                fmt::format("'{}' needs an AddNavigationTo '{}' in OnTaskLoaded{}", quest.actionName, action->subject,
                            owner));
      }
      if (quest.SkipOnHaveItems) CheckStack(kQuests, qpath + ".SkipOnHaveItems", *quest.SkipOnHaveItems);
      // Both event lists go through the same checks. The key becomes part of the reported path,
      // and pointers avoid copying the lists.
      for (auto [key, events] : {std::pair{"OnTaskLoaded", &quest.OnTaskLoaded}, std::pair{"OnCompleted", &quest.OnCompleted}}) {
        for (size_t e = 0; e < events->size(); ++e) {
          const QuestEventDef& ev = (*events)[e];
          std::string epath = fmt::format("{}.{}[{}].Target", qpath, key, e);
          if (ev.Target.empty()) continue;
          switch (ev.Action) {
            // Despite the action's name, the target is looked up among buildings, not items.
            case QuestEventAction::UnlockItem:
              if (!db_.FindBuilding(ev.Target)) Error(kQuests, epath, fmt::format("building '{}' does not exist", ev.Target));
              break;
            case QuestEventAction::ShowHitPermanent:
              CheckItem(kQuests, epath, ev.Target);
              break;
            case QuestEventAction::AddNavigationTo: {
              if (!db_.FindSpawnable(ev.Target)) {
                Error(kQuests, epath, fmt::format("spawnable '{}' does not exist", ev.Target));
                // Leaves the switch, so an unknown target is not also reported as unplaced.
                break;
              }
              // The marker is looked up among the objects planets place while generating, by
              // a name that contains the target's; it must be placed for sure, and no other
              // placed object's name may contain it.
              bool placed = false;
              // Visits every planet even after a sure placement is found, because the name clash
              // has to be looked for everywhere.
              for (const PlanetDef& p : db_.Planets())
                for (const SpawnableObjectsDef& s : p.spawnableObjects) {
                  // Both conditions must hold in the same entry: Count 5 at Chance 0.5 does not
                  // count as sure.
                  if (s.Object == ev.Target && s.Count >= 1 && s.Chance >= 1) placed = true;
                  // For the target "Rock", an entry "RockBig" is a clash whatever its Count or
                  // Chance. The reverse is fine: "Rock" does not contain "RockBig".
                  if (s.Object != ev.Target && s.Object.find(ev.Target) != std::string::npos)
                    Error(kQuests, epath,
                          fmt::format("'{}' on planet '{}' contains '{}' and may be found instead", s.Object,
                                      p.planetName, ev.Target));
                }
              if (!placed)
                Error(kQuests, epath,
                      fmt::format("'{}' is not placed for sure (Count 1 or more at Chance 1) by any planet", ev.Target));
              break;
            }
          }
        }
      }
    }
  }
}

void ContentValidator::Player() {
  const PlayerDef& p = db_.Player();
  CheckItem(kPlayer, "fuelItem", p.fuelItem);
  for (size_t i = 0; i < p.startInventory.size(); ++i)
    CheckStack(kPlayer, fmt::format("startInventory[{}]", i), p.startInventory[i]);
  int ships = 0;
  // The comparison adds 1 for a ship and 0 for anything else. The report goes to the buildings
  // file, as that is where a ship is defined.
  for (const BuildingDef& b : db_.Buildings()) ships += b.Kind == BuildingKind::Ship;
  if (ships == 0) Error(kBuildings, "buildings", "there is no Ship; no planet but the first can be reached");
}

void ContentValidator::ActionNames() {
  // Two records whose action names compare equal would advance each other's quests.
  std::map<std::string, std::string> seen;
  // Claimed before the loops so that a planet cannot take it: one named "Orbit" would produce the
  // action "onorbit" and be reported.
  seen[NormalizeActionName("onorbit")] = "the orbit action";
  // Records the first owner of each normalized action and reports a later, different one. The
  // owner's text doubles as its identity.
  auto claim = [&](const std::string& file, const std::string& field, const std::string& action,
                   const std::string& what) {
    auto [it, fresh] = seen.emplace(NormalizeActionName(action), what);
    // Exact duplicates have the same owner text and are let through, since Planets() and
    // Spawnables() already report them. "Rock" and "rock" differ in text but share an action, so
    // they are reported here.
    if (!fresh && it->second != what)
      Error(file, field, fmt::format("quest action '{}' would also mean {}", NormalizeActionName(action), it->second));
  };
  for (size_t i = 0; i < db_.Planets().size(); ++i) {
    const PlanetDef& p = db_.Planets()[i];
    claim(kPlanets, fmt::format("planets[{}].planetName", i), "on" + p.planetName, "planet '" + p.planetName + "'");
  }
  for (size_t i = 0; i < db_.Spawnables().size(); ++i) {
    const SpawnableDef& s = db_.Spawnables()[i];
    claim(db_.spawnableSources_[i].first, db_.spawnableSources_[i].second + ".ID", "locate" + s.ID,
          "spawnable '" + s.ID + "'");
  }
}

void ContentValidator::Cutscene() {
  // The shots follow one another without gaps or overlaps and fill the whole duration, so
  // the timeline never shows a frame that nobody designed.
  const CutsceneDef& c = db_.Cutscene();
  // The time at which the next shot has to start. It begins at 0, so the first shot must start
  // there.
  float expected = 0;
  for (size_t i = 0; i < c.shots.size(); ++i) {
    const CutsceneShotDef& s = c.shots[i];
    std::string path = fmt::format("shots[{}]", i);
    // The tolerance of a thousandth absorbs float rounding from adding start and duration.
    if (std::abs(s.Start - expected) > 1e-3f)
      Error(kCutscene, path + ".Start", fmt::format("{} should be {}, where the previous shot ends", s.Start, expected));
    // Continues from the shot's actual start, so one misplaced shot does not make every later one
    // look wrong. Shots of 0 + 2.5 and 2.5 + 3 leave 5.5, which must then equal the Duration.
    expected = s.Start + s.Duration;
    if (!s.Sound.empty() && !Contains(ContentDatabase::SoundNames(), s.Sound))
      Error(kCutscene, path + ".Sound", fmt::format("'{}' is not a sound cue", s.Sound));
    // "player" and "sun" are built-in targets and need no entry in cutsceneObjects. Unlike Sound,
    // an empty Focus gets no exemption.
    if (s.Focus != "player" && s.Focus != "sun" && !Contains(c.cutsceneObjects, s.Focus))
      Error(kCutscene, path + ".Focus", fmt::format("'{}' is not the player, the sun or a cutscene object", s.Focus));
  }
  // The total is compared only when there are shots; with none, expected is still 0 and a second
  // report would add nothing.
  if (c.shots.empty()) Error(kCutscene, "shots", "is empty");
  else if (std::abs(expected - c.Duration) > 1e-3f)
    Error(kCutscene, "Duration", fmt::format("{} but the shots end at {}", c.Duration, expected));
  if (c.SkipAfter >= c.Duration) Error(kCutscene, "SkipAfter", "the skip control would never show");
}

}  // namespace sv
