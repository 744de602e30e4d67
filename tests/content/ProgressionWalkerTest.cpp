/*
 * Tests the walker that looks for points where a play-through would get stuck. The shipped content
 * must give no issue, and a progress state filled in by hand with one planet must not gain what
 * needs flight or a locked building. The parameterised test then loads content with one JSON file
 * altered per row of a table, walks it, and looks for one exact issue text among the results.
 */
#include "content/ProgressionWalker.h"

#include <gtest/gtest.h>

#include "content/ContentDatabase.h"
#include "content/ContentFixture.h"

namespace sv {
namespace {

using Json = nlohmann::ordered_json;

std::string Joined(const std::vector<ProgressionIssue>& issues) {
  std::string out;
  for (const ProgressionIssue& i : issues) out += i.text + "\n";
  return out;
}

TEST(ProgressionWalker, ShippedBranchesCannotGetStuck) {
  ContentDatabase db;
  ASSERT_TRUE(db.Load(SV_ASSET_DIR).empty());
  std::vector<ProgressionIssue> issues = ProgressionWalker(db).Walk();
  EXPECT_TRUE(issues.empty()) << Joined(issues);
}

TEST(ProgressionWalker, FirstPlanetAloneCannotReachTheOthers) {
  // Before the ship quests, what Verdant offers is Verdant's: no Dune sulfur, no Ember crystal.
  ContentDatabase db;
  ASSERT_TRUE(db.Load(SV_ASSET_DIR).empty());
  ProgressionWalker walker(db);
  ProgressState s;
  // No quest runs here: Close starts from one planet and four unlocked buildings, so whatever else
  // the state holds afterwards was derived from those.
  s.planets.insert("p_verdant");
  s.unlocked = {"Workbench", "SolarPanel", "Battery", "Assembler"};
  walker.Close(s, true);
  EXPECT_TRUE(s.items.count("CopperWire"));
  EXPECT_TRUE(s.items.count("Circuit"));  // powered: panel and battery can be built
  EXPECT_FALSE(s.items.count("Steel"));   // the smelter is still locked
  EXPECT_FALSE(s.canFly);
  EXPECT_FALSE(s.items.count("Aetherite"));
  // The set held one planet before Close, so a count of one shows that it gained none.
  EXPECT_EQ(s.planets.size(), 1u);
}

struct StuckCase {
  const char* name;
  const char* file;
  std::function<void(Json&)> change;
  // Compared as a whole string, so a change to a quest's label, an item name or the walker's
  // wording has to be repeated here.
  std::string expected;  // one of the issues
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const StuckCase& c, std::ostream* os) { *os << c.name; }

class StuckPlaythroughs : public ::testing::TestWithParam<StuckCase> {};

TEST_P(StuckPlaythroughs, AreFound) {
  const StuckCase& c = GetParam();
  ContentDatabase db;
  ContentErrors errors = LoadMutated(db, c.file, c.change);
  // The altered content must still load without errors, so that what is reported below comes from
  // the walker and not from the loader.
  ASSERT_TRUE(errors.empty()) << JoinErrors(errors);
  std::vector<ProgressionIssue> issues = ProgressionWalker(db).Walk();
  bool found = false;
  // Other issues may stand beside the expected one, since a single change can block several later
  // quests.
  for (const ProgressionIssue& i : issues) found |= i.text == c.expected;
  EXPECT_TRUE(found) << "expected: " << c.expected << "\ngot:\n" << Joined(issues);
}

// The changes address entries by their position in the asset files, so inserting or reordering
// quests, buildings or loot there shifts what a case alters. Labels follow the same positions:
// branches[0], questData[20] is reported as q0u20. An issue can surface later than its cause, as
// when emptying quest 9's OnTaskLoaded shows up at q0u13.
const StuckCase kStuckCases[] = {
    {"LandingBeforeTheShip", "quests.json",
     [](Json& j) {
       auto& q = j["branches"][0]["questData"];
       std::swap(q[20], q[27]);  // "on p_dune" where "craft Steel" was
     },
     "q0u20 'on p_dune': planet 'p_dune' cannot be reached yet"},
    {"BuildingNeverUnlocked", "quests.json",
     [](Json& j) { j["branches"][0]["questData"][12]["OnTaskLoaded"] = Json::array(); },
     "q0u12 'build Assembler': building 'Assembler' is not unlocked yet"},
    {"NoPowerForStationRecipe", "quests.json",
     [](Json& j) { j["branches"][0]["questData"][9]["OnTaskLoaded"] = Json::array(); },
     "q0u13 'craft Circuit': no buildable station can craft 'Circuit' yet"},
    {"OreOnUnlistedPlanet", "planets.json",
     [](Json& j) {
       auto& list = j["FlightPlanets"];
       list.erase(list.begin() + 3);
     },
     "q0u41 'on p_ember': planet 'p_ember' cannot be reached yet"},
    {"CostNeedsLaterItem", "buildings.json",
     [](Json& j) { j["buildings"][0]["Receipt"][0]["Data"] = "Steel"; },  // the workbench made of steel
     "q0u2 'build Workbench': the cost of 'Workbench' cannot be paid yet"},
    {"LootOnlyItemNeverDrops", "loot.json",
     [](Json& j) { j["lootTables"][2]["lootItems"][5]["RandomCount"] = Json::array({0, 0.9}); },
     "q1u3 'mine StimPack': item 'StimPack' cannot be had yet, ever"},
    {"StrandedWithoutFuel", "planets.json",
     [](Json& j) {
       // Dune without sulfur crusts or the worms that carry sulfur, and no ice there either.
       auto& settings = j["planets"][1]["settings"];
       // The higher index goes first: erasing 4 first would move the entry at 6 down to 5, and the
       // second erase would hit the wrong one.
       settings.erase(settings.begin() + 6);
       settings.erase(settings.begin() + 4);
     },
     "planet 'p_dune': fuel 'FuelCell' cannot be made from what it offers"},
    {"StrandedWithoutShipParts", "loot.json",
     [](Json& j) { j["lootTables"][2]["lootItems"][0]["Chance"] = 0; },  // rare crates without steel
     "planet 'p_glacier': ship 'Ship' cannot be built from what it offers"},
    {"UnreachableItem", "items.json",
     [](Json& j) {
       // Only the item itself is added, with nothing that yields it.
       j["items"].push_back({{"id", "20"}, {"Name", "Gold"}, {"Description", ""}, {"Image", "icon_gold"},
                             {"Color", "#FFD700"}, {"Behavior", nullptr}});
     },
     "item 'Gold' can never be had"},
    {"BlueprintNobodyUnlocks", "quests.json",
     [](Json& j) { j["branches"][1]["questData"][2]["OnTaskLoaded"] = Json::array(); },
     "building 'ThermalGenerator' is never unlocked"},
};

// The names become part of the test names, so each must be unique and made of letters and digits,
// without spaces.
INSTANTIATE_TEST_SUITE_P(Content, StuckPlaythroughs, ::testing::ValuesIn(kStuckCases),
                         [](const ::testing::TestParamInfo<StuckCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sv
