#include "content/PlaythroughEstimate.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "content/ContentDatabase.h"
#include "content/ContentFixture.h"

namespace sv {
namespace {

using Json = nlohmann::ordered_json;

std::string Table(const std::vector<QuestTime>& times) {
  std::string out;
  float total = 0;
  for (const QuestTime& q : times) {
    total += q.seconds;
    out += fmt::format("{:7} {:26} {:10} {:6.0f} s {:6.1f} min\n", q.key, q.action, q.planet, q.seconds, total / 60);
  }
  return out;
}

float TotalMinutes(const std::vector<QuestTime>& times) {
  float total = 0;
  for (const QuestTime& q : times) total += q.seconds;
  return total / 60;
}

// The shipped numbers keep an expert's run of the main branch near an hour (a first
// play-through then takes about an hour and a half), and no single quest turns into a wall.
TEST(PlaythroughEstimate, MainBranchTakesAboutAnHourForAnExpert) {
  ContentDatabase db;
  ASSERT_TRUE(db.Load(SV_ASSET_DIR).empty());
  std::vector<QuestTime> times = PlaythroughEstimate(db).MainBranch();
  ASSERT_EQ(times.size(), db.MainBranch()->questData.size());
  float total = TotalMinutes(times);
  EXPECT_GE(total, 50) << Table(times);
  EXPECT_LE(total, 80) << Table(times);
  for (const QuestTime& q : times) EXPECT_LE(q.seconds, 600) << q.key << " " << q.action << "\n" << Table(times);
  EXPECT_EQ(times.back().planet, "p_ember");
}

TEST(PlaythroughEstimate, CostsShowUpInTheQuestThatPaysThem) {
  ContentDatabase base;
  ASSERT_TRUE(base.Load(SV_ASSET_DIR).empty());
  std::vector<QuestTime> before = PlaythroughEstimate(base).MainBranch();

  // A ship that costs four times the steel makes the ship quest, and only the quests that
  // pay for it, longer.
  ContentDatabase db;
  ASSERT_TRUE(LoadMutated(db, "buildings.json", [](Json& j) { j["buildings"][7]["Receipt"][0]["Count"] = 32; }).empty());
  std::vector<QuestTime> after = PlaythroughEstimate(db).MainBranch();
  ASSERT_EQ(before.size(), after.size());
  EXPECT_GT(after[21].seconds, before[21].seconds + 240) << Table(after);  // 12 more smelter crafts at least
  for (size_t i = 0; i < 21; ++i) EXPECT_EQ(after[i].seconds, before[i].seconds) << before[i].key;
}

TEST(PlaythroughEstimate, HeldItemsSkipMiningQuests) {
  // Items in the starting inventory count toward a quest that names them in SkipOnHaveItems.
  ContentDatabase db;
  ASSERT_TRUE(LoadMutated(db, "player.json", [](Json& j) {
                j["startInventory"] = Json::array({{{"Data", "Stone"}, {"Count", 10}}});
              }).empty());
  std::vector<QuestTime> times = PlaythroughEstimate(db).MainBranch();
  EXPECT_EQ(times[1].action, "mine Stone");
  EXPECT_EQ(times[1].seconds, 0);
}

}  // namespace
}  // namespace sv
