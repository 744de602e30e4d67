/*
 * Checks that the shipped content loads without errors, that lookups and quest actions resolve,
 * and that the validator reports a broken field by file, path and reason. A table of broken cases
 * drives one parameterised test: a case names a content file and a function that edits its parsed
 * JSON, LoadMutated loads the whole set with that edit, and the resulting messages are compared
 * with the expected list. The shipped files are therefore test data too: cases address entries by
 * index, so reordering those files can change the paths and texts expected here.
 */
#include "content/ContentDatabase.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <ostream>

#include "content/ContentFixture.h"

namespace sv {
namespace {

using Json = nlohmann::ordered_json;

// The counts are lower bounds, so adding content does not break the test. Subdivisions are held to
// 4 or 5 although the validator's limit is 6, so a planet at 6 passes validation and still fails
// here.
TEST(ContentDatabase, ShippedContentValidates) {
  ContentDatabase db;
  ContentErrors errors = db.Load(SV_ASSET_DIR);
  EXPECT_TRUE(errors.empty()) << JoinErrors(errors);

  ASSERT_GE(db.Planets().size(), 4u);
  for (const PlanetDef& p : db.Planets()) {
    EXPECT_TRUE(p.IcosphereSubdivisions == 4 || p.IcosphereSubdivisions == 5) << p.planetName;
  }
  int ores = 0;
  // The comparison adds 1 for an ore and 0 for another kind.
  for (const SpawnableDef& s : db.Spawnables()) ores += s.Kind == SpawnableKind::Ore;
  EXPECT_GE(ores, 6);
  // Stops the test before the next line dereferences a null branch.
  ASSERT_NE(db.MainBranch(), nullptr);
  EXPECT_GE(db.MainBranch()->questData.size(), 20u);
  EXPECT_GE(db.Branches().size(), 2u);
}

// Ids are strings, and an unknown one gives null. ResolveAction separates the verb from the target
// and returns the target as the content spells it: "builddrill" gives Build and "Drill" even
// without a space. "On Orbit" has its own kind with an empty target, so it must not be taken for
// the On action with a planet called Orbit. An action whose target does not exist gives an empty
// result.
TEST(ContentDatabase, LookupsAndActionNames) {
  ContentDatabase db;
  ASSERT_TRUE(db.Load(SV_ASSET_DIR).empty());
  ASSERT_NE(db.FindItemById("2"), nullptr);
  EXPECT_EQ(db.FindItemById("2")->Name, "IronOre");
  EXPECT_EQ(db.FindItemByName("IronOre")->id, "2");
  EXPECT_EQ(db.FindItemById("999"), nullptr);

  // The game compares action names without spaces and case.
  EXPECT_EQ(db.ResolveAction("Mine Iron Ore"), (QuestAction{QuestActionKind::Mine, "IronOre"}));
  EXPECT_EQ(db.ResolveAction("builddrill"), (QuestAction{QuestActionKind::Build, "Drill"}));
  EXPECT_EQ(db.ResolveAction("enter Ship"), (QuestAction{QuestActionKind::Enter, "Ship"}));
  EXPECT_EQ(db.ResolveAction("On Orbit"), (QuestAction{QuestActionKind::OnOrbit, ""}));
  EXPECT_EQ(db.ResolveAction("on p_dune"), (QuestAction{QuestActionKind::On, "p_dune"}));
  EXPECT_EQ(db.ResolveAction("locate landmark_wreck"), (QuestAction{QuestActionKind::Locate, "landmark_wreck"}));
  EXPECT_FALSE(db.ResolveAction("enter Drill"));  // only ships are entered
  EXPECT_FALSE(db.ResolveAction("mine Gold"));

  // Station recipes reach their building.
  const BuildingDef* bench = db.FindBuilding("Workbench");
  ASSERT_NE(bench, nullptr);
  EXPECT_FALSE(bench->itemsToCraft.empty());
}

// One edit to one shipped file, with the messages it must cause.
struct BrokenCase {
  // Becomes the end of the test name, so it must be unique and hold just letters, digits or
  // underscores.
  const char* name;
  // Bare name as in ContentDatabase::FileNames(), without the assets/ prefix. LoadMutated looks it
  // up with at() and throws on a name it does not find.
  const char* file;
  // Gets the whole parsed document and edits it in place.
  std::function<void(Json&)> breakIt;
  std::vector<std::string> expected;  // every error, in order
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase. Without it the parameter would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class ValidatorMessages : public ::testing::TestWithParam<BrokenCase> {};

// The full list is compared, so a missing, additional or reordered message fails the case. An edit
// that causes follow-on errors must list those too.
TEST_P(ValidatorMessages, NameFileAndField) {
  const BrokenCase& c = GetParam();
  ContentDatabase db;
  ContentErrors errors = LoadMutated(db, c.file, c.breakIt);
  std::vector<std::string> got;
  for (const ContentError& e : errors) got.push_back(e.ToString());
  EXPECT_EQ(got, c.expected);
}

// Array indices count from 0 and refer to the shipped files. An edit can be reported in another
// file: lowering a landmark's Chance in planets.json gives an error in quests.json, where a quest
// navigates to it. One edit can also cause several errors. Giving the enemy 'worm' the id
// 'ore_stone' reports the duplicate and then two planets that still spawn 'worm'. Moving a shot's
// Start from 26 to 26.5 leaves a gap and pushes the end of the shots from 28 to 28.5, past the
// Duration of 28.
const BrokenCase kBrokenCases[] = {
    {"SubdivisionsAboveSix", "planets.json", [](Json& j) { j["planets"][2]["IcosphereSubdivisions"] = 7; },
     {"assets/planets.json: planets[2].IcosphereSubdivisions: 7 is above 6 for planet 'p_glacier'"}},
    {"DuplicateItemId", "items.json", [](Json& j) { j["items"][1]["id"] = "1"; },
     {"assets/items.json: items[1].id: duplicate id '1' (also items[0] 'Stone')"}},
    {"MissingItemId", "items.json", [](Json& j) { j["items"][3].erase("id"); },
     {"assets/items.json: items[3].id: missing for item 'Carbon'"}},
    {"ItemIdNotDecimal", "items.json", [](Json& j) { j["items"][0]["id"] = "01"; },
     {"assets/items.json: items[0].id: '01' is not a decimal number (\"1\", \"2\", ...)"}},
    {"UnknownIngredient", "recipes.json",
     [](Json& j) { j["stations"][0]["itemsToCraft"][0]["receipt"][0]["Data"] = "Iron"; },
     {"assets/recipes.json: stations[0].itemsToCraft[0].receipt[0].Data: item 'Iron' does not exist"}},
    {"EnergyAboveEveryBattery", "recipes.json",
     [](Json& j) { j["stations"][1]["itemsToCraft"][2]["EnergyCost"] = 60; },
     {"assets/recipes.json: stations[1].itemsToCraft[2].EnergyCost: 60 is above the largest battery capacity 50"}},
    {"MisspeltField", "planets.json",
     [](Json& j) {
       // The value is copied to the misspelt name before the real field is erased, so one typo
       // gives two errors: Radius is missing and Radious is unknown.
       j["planets"][0]["Radious"] = j["planets"][0]["Radius"];
       j["planets"][0].erase("Radius");
     },
     {"assets/planets.json: planets[0].Radius: missing for planet 'p_verdant'",
      "assets/planets.json: planets[0].Radious: unknown field"}},
    {"WrongType", "planets.json", [](Json& j) { j["planets"][1]["Radius"] = "big"; },
     {"assets/planets.json: planets[1].Radius: expected a number, got a string"}},
    {"ContinentsOutsidePanelRange", "planets.json", [](Json& j) { j["planets"][3]["ContinentsMaxSize"] = 1.5; },
     {"assets/planets.json: planets[3].ContinentsMaxSize: 1.5 is above 1 for planet 'p_ember'"}},
    {"ColourNameTypo", "planets.json", [](Json& j) { j["planets"][0]["Colors"][0]["name"] = "GrasColor"; },
     {"assets/planets.json: planets[0].Colors[0].name: 'GrasColor' is not a terrain colour name for planet 'p_verdant'",
      "assets/planets.json: planets[0].Colors: 'GrassColor' is missing for planet 'p_verdant'"}},
    {"UnknownSpawnable", "planets.json", [](Json& j) { j["planets"][1]["settings"][0]["Spawnable"] = "ore_gold"; },
     {"assets/planets.json: planets[1].settings[0].Spawnable: spawnable 'ore_gold' does not exist for planet 'p_dune'"}},
    {"OrbitsOverlap", "planets.json", [](Json& j) { j["planets"][1]["Position"] = Json::array({60, 0, 0}); },
     {"assets/planets.json: planets[1].Position: orbits of 'p_dune' and 'p_verdant' overlap by 30.0 units"}},
    {"SpawnInTheDark", "planets.json", [](Json& j) { j["planets"][0]["SpawnDirection"] = Json::array({0.3, -0.25, 0.92}); },
     {"assets/planets.json: planets[0].SpawnDirection: the spawn point is not in sunlight (sun height -1.00, solar "
      "panels need above 0.1) for planet 'p_verdant'"}},
    {"SpinningPlanet", "planets.json", [](Json& j) { j["planets"][2]["Rotate"] = true; },
     {"assets/planets.json: planets[2].Rotate: must be false: buildings and spawned objects do not turn with the planet "
      "for planet 'p_glacier'"}},
    {"UnknownQuestAction", "quests.json",
     [](Json& j) { j["branches"][0]["questData"][1]["actionName"] = "mine Gold"; },
     {"assets/quests.json: branches[0].questData[1].actionName: 'mine Gold' names no item, building, ship, planet or "
      "spawnable for quest q0u1"}},
    {"LocateWithoutMarker", "quests.json",
     [](Json& j) { j["branches"][0]["questData"][17]["OnTaskLoaded"] = Json::array(); },
     {"assets/quests.json: branches[0].questData[17].actionName: 'locate landmark_wreck' needs an AddNavigationTo "
      "'landmark_wreck' in OnTaskLoaded for quest q0u17"}},
    {"MarkerNotSurelyPlaced", "planets.json", [](Json& j) { j["planets"][1]["spawnableObjects"][0]["Chance"] = 0.5; },
     {"assets/quests.json: branches[0].questData[33].OnTaskLoaded[0].Target: 'landmark_relay' is not placed for sure "
      "(Count 1 or more at Chance 1) by any planet"}},
    {"UnlockUnknownBuilding", "quests.json",
     [](Json& j) { j["branches"][0]["questData"][2]["OnTaskLoaded"][0]["Target"] = "Workshop"; },
     {"assets/quests.json: branches[0].questData[2].OnTaskLoaded[0].Target: building 'Workshop' does not exist"}},
    {"SoundTypo", "spawns.json", [](Json& j) { j["spawnables"][0]["breakSound"] = "rockBroken"; },
     {"assets/spawns.json: spawnables[0].breakSound: 'rockBroken' is not a sound cue"}},
    {"DuplicateSpawnableAcrossFiles", "enemies.json", [](Json& j) { j["enemies"][0]["ID"] = "ore_stone"; },
     {"assets/enemies.json: enemies[0].ID: duplicate spawnable id 'ore_stone' (also assets/spawns.json spawnables[0])",
      "assets/planets.json: planets[1].settings[6].Spawnable: spawnable 'worm' does not exist for planet 'p_dune'",
      "assets/planets.json: planets[3].settings[5].Spawnable: spawnable 'worm' does not exist for planet 'p_ember'"}},
    {"UnknownLootTable", "spawns.json", [](Json& j) { j["spawnables"][10]["LootTable"] = "treasure"; },
     {"assets/spawns.json: spawnables[10].LootTable: loot table 'treasure' does not exist"}},
    {"LootCountReversed", "loot.json", [](Json& j) { j["lootTables"][0]["lootItems"][0]["RandomCount"] = Json::array({5, 2}); },
     {"assets/loot.json: lootTables[0].lootItems[0].RandomCount: highest 2 is below lowest 5 for loot table 'supply'"}},
    {"TakeOffCurveJumps", "buildings.json", [](Json& j) { j["buildings"][7]["takeOffCurve"][3] = Json::array({1, 0.8}); },
     {"assets/buildings.json: buildings[7].takeOffCurve: must run in time order from [0, 0] to [1, 1] for building 'Ship'"}},
    {"TakeOffSweepZero", "buildings.json", [](Json& j) { j["buildings"][7]["debugPathDistance"] = 0; },
     {"assets/buildings.json: buildings[7].debugPathDistance: 0 is below 1 for building 'Ship'"}},
    {"FractionalCount", "quests.json", [](Json& j) { j["branches"][0]["questData"][1]["NeedActions"] = 2.5; },
     {"assets/quests.json: branches[0].questData[1].NeedActions: expected a whole number, got 2.5"}},
    {"DialogWithAction", "quests.json", [](Json& j) { j["branches"][0]["questData"][0]["actionName"] = "mine Stone"; },
     {"assets/quests.json: branches[0].questData[0].actionName: a dialog is completed by a tap and takes no action for "
      "quest q0u0"}},
    {"FieldOfAnotherKind", "buildings.json", [](Json& j) { j["buildings"][1]["wireRadius"] = 5; },
     {"assets/buildings.json: buildings[1].wireRadius: unknown field"}},
    {"CutsceneGap", "cutscene.json", [](Json& j) { j["shots"][7]["Start"] = 26.5; },
     {"assets/cutscene.json: shots[7].Start: 26.5 should be 26, where the previous shot ends",
      "assets/cutscene.json: Duration: 28 but the shots end at 28.5"}},
    {"NotJson", "loot.json", [](Json& j) { j = "SKIP"; }, {"assets/loot.json: is not valid JSON"}},
};

// The last argument names a test after its case, as in
// Broken/ValidatorMessages.NameFileAndField/NotJson, instead of by its index, so a single case can
// be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Broken, ValidatorMessages, ::testing::ValuesIn(kBrokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// A file absent from the map gets its own message, different from the one for a file that is
// present but not JSON. The loss of the quests must not set off follow-on errors from the
// remaining files.
TEST(ContentDatabase, MissingFileIsOneError) {
  auto texts = ShippedTexts();
  texts.erase("quests.json");
  ContentDatabase db;
  ContentErrors errors = db.LoadFromTexts(texts);
  // Asserted, not just expected, because errors[0] below would be out of range on an empty list.
  ASSERT_EQ(errors.size(), 1u) << JoinErrors(errors);
  EXPECT_EQ(errors[0].ToString(), "assets/quests.json: cannot be read");
}

}  // namespace
}  // namespace sv
