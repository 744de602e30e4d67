#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>

#include "buildings/BuildingFixture.h"
#include "platform/log/Log.h"

namespace sv::test {
namespace {

using Type = ElectricityBase::ElectricityType;
using ElectricityTest = BuildingsTest;

bool WiredTo(const ElectricityBase* from, const ElectricityBase* to) {
  return std::any_of(from->wires.begin(), from->wires.end(),
                     [to](const ElectricityBase::WireUnit& w) { return w.Base.get() == to; });
}
bool Lists(const ElectricityBase* down, const ElectricityBase* up) {
  const auto& list = down->GetConnectedBuildings();
  return std::any_of(list.begin(), list.end(), [up](const auto& r) { return r.get() == up; });
}

TEST_F(ElectricityTest, SourceFeedsItsBatteriesInTurnAndSlowerInRain) {
  auto* a = Power(Type::battery, {4, 0, 0}, 8);
  auto* b = Power(Type::battery, {-4, 0, 0}, 8);
  auto* source = Power(Type::source, {0, 0, 0}, 7);
  source->rainEnergyTimeMultiplier = 1.5f;
  ASSERT_EQ(source->wires.size(), 2u);
  RunFrames(4 * 60 + 30);  // energyTime 2: one unit each every 4 seconds
  EXPECT_EQ(a->energyUnits, 1);
  EXPECT_EQ(b->energyUnits, 1);
  EXPECT_EQ(a->energyText->text, "1") << "the label follows the stock";

  weather.weather = 1;  // read when the next wait starts
  RunFrames(2 * 60);    // the wait that was running ends at 6 s
  const int before = a->energyUnits + b->energyUnits;
  ASSERT_EQ(before, 3);
  RunFrames(9 * 60);
  EXPECT_EQ(a->energyUnits + b->energyUnits, before + 3) << "rain: one unit every 3 seconds";
}

TEST_F(ElectricityTest, StoppedSourceWaitsAndMakesNothing) {
  auto* battery = Power(Type::battery, {3, 0, 0}, 8);
  auto* source = Power(Type::source, {0, 0, 0}, 7, false);
  source->GenerateEnergy = false;
  source->InitializeBuilding();
  RunFrames(10 * 60);
  EXPECT_EQ(battery->energyUnits, 0);
  source->GenerateEnergy = true;
  RunFrames(3 * 60 + 30);
  EXPECT_EQ(battery->energyUnits, 1) << "back within one second plus its time";
}

TEST_F(ElectricityTest, FullBatteryDropsUnitsAndPayingCarriesTheShortfall) {
  auto* first = Power(Type::battery, {2, 0, 0}, 8);
  auto* second = Power(Type::battery, {-2, 0, 0}, 8);
  auto* drill = Power(Type::mechanism, {0, 0, 3}, 6);
  first->energyUnits = 4;
  second->energyUnits = 9;
  ASSERT_EQ(drill->GetConnectedBuildings().size(), 2u);
  EXPECT_EQ(drill->GetEnergyCount(), 13);
  EXPECT_EQ(first->TryDecreaseEnergy(10), 6);
  EXPECT_EQ(first->energyUnits, 0);
  first->energyUnits = 4;
  EXPECT_EQ(drill->PayEnergy(10), 0) << "the earlier battery is emptied first";
  EXPECT_EQ(first->energyUnits, 0);
  EXPECT_EQ(second->energyUnits, 3);
  EXPECT_EQ(drill->PayEnergy(5), 2);

  second->energyUnits = second->energyUnitsMax;
  second->RecieveEnergy();
  EXPECT_EQ(second->energyUnits, second->energyUnitsMax);
  second->energyUnits = 0;
  second->RefilEnergy();
  EXPECT_EQ(second->energyUnits, 50);
}

TEST_F(ElectricityTest, SavedEnergyIsReadWithinCapacity) {
  auto* battery = Power(Type::battery, {0, 0, 0}, 8);
  EXPECT_EQ(battery->GetExtraData(), "{\"energy\":0}");
  struct Case {
    const char* text;
    int expected;
    bool logged;
  };
  const Case cases[] = {
      {R"({"energy":5})", 5, false},
      {"", 0, false},
      {R"({"energy":-3})", 0, true},
      {R"({"energy":1e12})", 50, true},
      {R"({"energy":2.5})", 2, true},
      {"NaN", 0, true},
      {"energy 5", 0, true},
      {R"({"energy":"5"})", 0, true},
      {"[5]", 0, true},
      {R"({"other":1})", 0, false},
  };
  for (const Case& c : cases) {
    LogCapture log;
    battery->energyUnits = 17;
    battery->LoadExtraData(c.text);
    EXPECT_EQ(battery->energyUnits, c.expected) << c.text;
    EXPECT_EQ(battery->energyText->text, std::to_string(c.expected)) << c.text;
    EXPECT_EQ(log.Contains("nergy"), c.logged) << c.text;
  }
}

TEST_F(ElectricityTest, BatteryLabelShowsWhileThePlayerIsWithinReach) {
  Vector3 player{20, 0, 0};
  BuildingBase::playerPosition = [&](Vector3& out) {
    out = player;
    return true;
  };
  auto* battery = Power(Type::battery, {0, 0, 0}, 8);
  RunFrames(1);
  EXPECT_FALSE(battery->energyCanvas->activeSelf());
  player = {7.9f, 0, 0};
  RunFrames(1);
  EXPECT_TRUE(battery->energyCanvas->activeSelf());
  player = {8, 0, 0};  // strictly closer only
  RunFrames(1);
  EXPECT_FALSE(battery->energyCanvas->activeSelf());
}

TEST_F(ElectricityTest, OnlySourceToBatteryAndBatteryToMechanismWire) {
  auto* s1 = Power(Type::source, {0, 0, 0}, 7);
  auto* s2 = Power(Type::source, {3, 0, 0}, 7);
  auto* b1 = Power(Type::battery, {0, 0, 3}, 8);
  auto* b2 = Power(Type::battery, {3, 0, 3}, 8);
  auto* m = Power(Type::mechanism, {1, 0, 5}, 6);
  EXPECT_FALSE(WiredTo(s1, s2));
  EXPECT_FALSE(WiredTo(b1, b2));
  EXPECT_FALSE(WiredTo(s1, m)) << "a source does not feed a mechanism directly";
  EXPECT_TRUE(m->wires.empty());
  EXPECT_TRUE(WiredTo(s1, b1) && WiredTo(s1, b2) && WiredTo(s2, b1) && WiredTo(b1, m));
  RunFrames(1);
  EXPECT_EQ(LiveWireLines(), 6);
}

// Three buildings in a row, each pair closer than the upstream's reach and farther than the
// downstream's: source (reach 7) -> battery (reach 8, distance 6.5 from the source) ->
// drill (reach 2, distance 7.5 from the battery). Each is removed and placed again, in every
// order; the network must always be the one the reaches decide, with no wire to anything
// gone, and no unit ever sent to a removed battery.
TEST_F(ElectricityTest, AnyBuildAndRemovalOrderGivesTheSameNetwork) {
  const std::array<Vector3, 3> at = {Vector3(0, 0, 0), Vector3(6.5f, 0, 0), Vector3(14, 0, 0)};
  const std::array<Type, 3> types = {Type::source, Type::battery, Type::mechanism};
  const std::array<float, 3> reach = {7, 8, 2};
  std::array<int, 3> order = {0, 1, 2};
  int cases = 0;
  do {
    std::array<int, 3> removal = {0, 1, 2};
    do {
      std::array<ElectricityBase*, 3> live{};
      for (int i : order) live[i] = Power(types[i], at[i], reach[i]);
      // Remove one, run a while, place it back; then the next.
      for (int i : removal) {
        ElectricityBase* gone = live[i];
        gone->Demolish();
        for (ElectricityBase* e : live)
          if (e != gone) {
            EXPECT_FALSE(WiredTo(e, gone));
            EXPECT_FALSE(Lists(e, gone));
          }
        RunFrames(3 * 60);  // a source turn or more with the building away
        live[i] = Power(types[i], at[i], reach[i]);
      }
      RunFrames(1);
      const auto [s, b, m] = std::tuple(live[0], live[1], live[2]);
      SCOPED_TRACE(::testing::Message() << "order " << order[0] << order[1] << order[2]
                                        << " removal " << removal[0] << removal[1] << removal[2]);
      EXPECT_TRUE(WiredTo(s, b) && Lists(b, s));
      EXPECT_TRUE(WiredTo(b, m) && Lists(m, b));
      EXPECT_EQ(s->wires.size(), 1u);
      EXPECT_EQ(b->wires.size(), 1u);
      EXPECT_EQ(b->GetConnectedBuildings().size(), 1u);
      EXPECT_EQ(m->GetConnectedBuildings().size(), 1u);
      EXPECT_EQ(LiveWireLines(), 2);
      for (ElectricityBase* e : live) e->Demolish();
      RunFrames(1);
      EXPECT_EQ(LiveWireLines(), 0);
      ++cases;
    } while (std::next_permutation(removal.begin(), removal.end()));
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_EQ(cases, 36);
}

TEST_F(ElectricityTest, RemovedBatteryGetsNoUnitAndTheTurnMovesOn) {
  auto* a = Power(Type::battery, {3, 0, 0}, 8);
  auto* b = Power(Type::battery, {-3, 0, 0}, 8);
  auto* c = Power(Type::battery, {0, 0, 3}, 8);
  auto* source = Power(Type::source, {0, 0, 0}, 7);
  ASSERT_EQ(source->wires.size(), 3u);
  RunFrames(2 * 60 + 2);  // a got the first unit; b is next
  ASSERT_EQ(a->energyUnits, 1);
  Ref<ElectricityBase> removed(b);
  b->Demolish();
  EXPECT_EQ(source->wires.size(), 2u);
  for (const auto& wire : source->wires) EXPECT_NE(wire.Base.get(), b);
  RunFrames(2 * 60);
  // The removed battery is destroyed by now: reading it would be a use after free.
  EXPECT_FALSE(removed) << "a demolished building is gone by the next frame";
  EXPECT_EQ(a->energyUnits, 1) << "the unit meant for the removed battery went nowhere else";
  EXPECT_EQ(c->energyUnits, 1) << "the battery after it takes its turn";
  // The only battery goes: the source runs on and makes nothing until one is back in reach.
  a->Demolish();
  c->Demolish();
  RunFrames(5 * 60);
  EXPECT_TRUE(source->wires.empty());
  EXPECT_EQ(source->transferId, -1);
  auto* back = Power(Type::battery, {0, 0, -3}, 8);
  RunFrames(2 * 60 + 2);
  EXPECT_EQ(back->energyUnits, 1);
}

}  // namespace
}  // namespace sv::test
