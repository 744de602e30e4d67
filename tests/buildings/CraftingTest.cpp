/*
 * Follows crafting through its menu, its timer, its saved state and the rewarded ad that makes it
 * instant. Most cases place a station, open the menu on it and call CraftItem, then step time with
 * RunFrames and compare items, battery units, quest actions and visible panels. The save cases
 * bypass the menu and work on the station with StartCrafting, GetExtraData and LoadExtraData. The
 * last fixture adds a simulated ad network with short, fixed delays.
 */
#include "buildings/CraftingFixture.h"
#include "core/AppConfig.h"
#include "platform/ads/AdNetwork.h"
#include "platform/storage/Json.h"
#include "services/AdsManager.h"
#include "platform/loc/Localization.h"
#include "platform/log/Log.h"

namespace sv::test {
namespace {

constexpr int kCircuit = 0;  // the assembler's first recipe: 1 plate + 4 wire, 5 energy -> 2

TEST_F(CraftingTest, TheCraftButtonChecksItemsIdleStationAndEnergy) {
  struct Case {
    const char* name;
    int wire;        // copper wire held (4 needed)
    int energy;      // in the battery (5 needed)
    bool busy;       // another craft is already running
    bool instant;
    bool starts;
  };
  // Each refused case breaks one condition and meets the others, so the refusal can be traced to
  // that condition. The instant case holds exactly 4 wire and 5 energy, showing that instant
  // crafting still has to be paid for.
  const Case cases[] = {
      {"enough", 4, 12, false, false, true},
      {"too few items", 3, 12, false, false, false},
      {"busy station", 8, 12, true, false, false},
      {"too little energy", 4, 4, false, false, false},
      {"instant crafting", 4, 5, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    inventory->InventoryData.clear();
    actions.clear();
    ElectricityCraftBuilding* station = Station("Assembler", c.energy);
    ElectricityBase* battery = station->GetConnectedBuildings()[0].get();
    // Two plates against a need of one: a started craft leaves 1 and a refused one leaves 2.
    Give("IronPlate", 2);
    Give("CopperWire", c.wire);
    if (c.busy) station->StartCrafting(1, 30);
    menu->instantCraftingTime = c.instant ? 600.0f : 0.0f;
    Open(*station);
    ASSERT_TRUE(menu->ModeEnabled());
    // Opening the menu or the previous case may have left a cue playing, so both are stopped and
    // only CraftItem can start them.
    audio->sources[static_cast<int>(Sounds::error)]->Stop();
    audio->sources[static_cast<int>(Sounds::craftSound)]->Stop();
    // Read after all the setup, so the differences below come from CraftItem alone. With 12 units
    // in the battery, a started craft leaves 7.
    const int wireBefore = Count("CopperWire"), energyBefore = battery->energyUnits;

    EXPECT_EQ(menu->CraftItem(), c.starts);
    EXPECT_EQ(Playing(Sounds::craftSound), c.starts);
    EXPECT_EQ(Playing(Sounds::error), !c.starts);
    if (c.starts) {
      EXPECT_EQ(Count("IronPlate"), 1);
      EXPECT_EQ(Count("CopperWire"), wireBefore - 4);
      EXPECT_EQ(battery->energyUnits, energyBefore - 5);
      // Instant: the product is there within the call, with both quest actions.
      EXPECT_EQ(station->IsCraftingProcess(), !c.instant);
      EXPECT_EQ(Count("Circuit"), c.instant ? 2 : 0);
      EXPECT_EQ(actions["craftCircuit"], c.instant ? 2 : 0);
      EXPECT_EQ(actions["mineCircuit"], c.instant ? 2 : 0);
    } else {
      EXPECT_EQ(Count("IronPlate"), 2);
      EXPECT_EQ(Count("CopperWire"), wireBefore);
      EXPECT_EQ(battery->energyUnits, energyBefore);
      EXPECT_EQ(Count("Circuit"), 0);
    }
    // The menu lets go of the station before it is demolished. Both buildings must be gone before
    // the next case, whose station stands in the same place and expects one battery.
    BaseInputMode::DeselectMode(menu);
    station->Demolish();
    battery->Demolish();
    RunFrames(1);
  }
}

TEST_F(CraftingTest, ACraftLocksTheMenuForItsTimeThenRebuildsItAndReopensOnTheLastRecipe) {
  ElectricityCraftBuilding* station = Station("Workbench", 0);
  Give("CopperOre", 5);
  Open(*station);
  EXPECT_EQ(menu->slots.size(), 5u);
  EXPECT_EQ(menu->selectedID, 0);
  menu->OnSelectedBuilding(1);
  // A recipe without energy shows its ingredients only.
  ASSERT_EQ(costs->transform().childCount(), 1);
  EXPECT_EQ(CostLine(0), Item("CopperOre")->GetLocalizedName() + " [5/3]");
  ASSERT_TRUE(menu->CraftItem());

  // At 60 frames a second this is 15 seconds of a 30 second craft, hence a progress of 0.5.
  RunFrames(60 * 15);
  EXPECT_FALSE(receiptList->activeSelf());
  EXPECT_TRUE(busy->activeSelf());
  EXPECT_NEAR(station->GetCraftProgress(), 0.5f, 0.01f);
  EXPECT_TRUE(station->Canvas->activeSelf());
  EXPECT_EQ(Count("CopperWire"), 0);
  // The other 15 seconds, with two frames to spare for rounding in the summed frame times.
  RunFrames(60 * 15 + 2);
  EXPECT_FALSE(station->IsCraftingProcess());
  EXPECT_FALSE(station->Canvas->activeSelf());
  EXPECT_EQ(Count("CopperWire"), 6);
  // The action counts products, not crafts: one craft gives 6 wire and reports 6.
  EXPECT_EQ(actions["craftCopperWire"], 6);
  EXPECT_EQ(notes->transform().childCount(), 1);  // the "+6" notice
  // Rebuilt with the new counts.
  EXPECT_TRUE(receiptList->activeSelf());
  EXPECT_FALSE(busy->activeSelf());
  EXPECT_EQ(CostLine(0), Item("CopperOre")->GetLocalizedName() + " [2/3]");

  BaseInputMode::DeselectMode(menu);
  // Cleared so that the 1 found after reopening must come from the station's last recipe and not
  // from a value left in the menu.
  menu->selectedID = 0;
  Open(*station);
  EXPECT_EQ(menu->selectedID, 1);
}

TEST_F(CraftingTest, TheEnergyLineShowsTheOpenStationsBatteriesAndFollowsThem) {
  ElectricityCraftBuilding* poor = Station("Assembler", 12, {0, 0, 0});
  ElectricityCraftBuilding* rich = Station("Assembler", 40, {40, 0, 0});
  Open(*poor);
  ASSERT_EQ(costs->transform().childCount(), 3);  // plate, wire, energy
  EXPECT_EQ(CostLine(2), Localization::Get("energy") + " [12/5]");
  BaseInputMode::DeselectMode(menu);
  Open(*rich);
  EXPECT_EQ(CostLine(2), Localization::Get("energy") + " [40/5]");
  // The battery is changed behind the menu's back; one frame is enough for the open menu to show
  // it.
  rich->GetConnectedBuildings()[0]->energyUnits = 3;
  RunFrames(1);
  EXPECT_EQ(CostLine(2), Localization::Get("energy") + " [3/5]");
  // The aether core takes 40: refused with 3.
  Give("Aetherite", 6);
  Give("Circuit", 4);
  Give("CobaltAlloy", 1);
  // This recipe lists three ingredients, so its energy row is at index 3. The items just given
  // cover them, which leaves energy as the reason to refuse.
  menu->OnSelectedBuilding(2);
  EXPECT_EQ(CostLine(3), Localization::Get("energy") + " [3/40]");
  EXPECT_EQ(menu->CanCraft(), CraftInput::Refusal::NoEnergy);
}

TEST_F(CraftingTest, InstantCraftingLastsTenMinutesOfGameTimeAndStopsWithTheClock) {
  // Minutes are cut, not rounded: 599.5 seconds are 9.99 minutes and give 9. Just below zero the
  // result stays 0 rather than -1.
  EXPECT_EQ(CraftInput::MinutesLeft(599.5f), 9);
  EXPECT_EQ(CraftInput::MinutesLeft(59.0f), 0);
  EXPECT_EQ(CraftInput::MinutesLeft(-0.2f), 0);
  menu->InstantCraftingRewarded();
  EXPECT_TRUE(menu->IsInstantCrafting());
  RunFrames(60);
  EXPECT_NEAR(menu->instantCraftingTime, 599.0f, 0.01f);
  EXPECT_EQ(menu->isInstantCraftingText->text,
            Localization::Format(Localization::Get("instprcss"), 9));
  Time::SetTimeScale(0);
  // Ten seconds' worth of frames at time scale 0 must take nothing off the 599 seconds left.
  RunFrames(600);
  EXPECT_NEAR(menu->instantCraftingTime, 599.0f, 0.01f);
  Time::SetTimeScale(1);
  RunFrames(60 * 600);
  EXPECT_FALSE(menu->IsInstantCrafting());
}

// The save payload ---------------------------------------------------------------------------

TEST_F(CraftingTest, ACraftSavedMidwayResumesWithTheTimeLeft) {
  ElectricityCraftBuilding* station = Station("Workbench", 0);
  // An idle station writes -1 for both fields. The whole string is compared, so field names, order
  // and number format are fixed too.
  EXPECT_EQ(station->GetExtraData(), R"({"energy":0,"craftingItem":{"craftId":-1,"time":-1.0}})");
  station->StartCrafting(2, 30);
  // Ten of the 30 seconds pass, so 20 are left to save.
  RunFrames(600);
  const Json saved = Json::parse(station->GetExtraData());
  EXPECT_EQ(saved["craftingItem"]["craftId"], 2);
  EXPECT_NEAR(saved["craftingItem"]["time"].get<float>(), 20.0f, 0.05f);

  ElectricityCraftBuilding* restored = Station("Workbench", 0, {40, 0, 0});
  restored->LoadExtraData(station->GetExtraData());
  EXPECT_TRUE(restored->IsCraftingProcess());
  EXPECT_EQ(restored->GetCraftID(), 2);
  EXPECT_NEAR(restored->endTime, 20.0f, 0.05f);
  EXPECT_EQ(restored->GetCraftProgress(), 0.0f);
  EXPECT_TRUE(restored->Canvas->activeSelf());
  RunFrames(60 * 10);
  // A restored craft measures progress over the time left: 10 of 20 seconds is 0.5, where counting
  // from the original start would give 20 of 30, or 0.67.
  EXPECT_NEAR(restored->GetCraftProgress(), 0.5f, 0.01f);
  // The first station also had 20 seconds left when the second was loaded, so both finish in this
  // stretch.
  RunFrames(60 * 10 + 5);
  EXPECT_FALSE(restored->IsCraftingProcess());
  EXPECT_EQ(Count("MedKit"), 2);  // both stations delivered theirs
}

TEST_F(CraftingTest, AnUnusableSavedCraftIsAnIdleStationOrAClampedTime) {
  struct Case {
    const char* extras;
    bool crafting;
    float endTime;
    bool logged;
  };
  // Valid ids run from 0 to 4. An id of -1 means idle and passes silently, while other bad ids or
  // types leave the station idle and log. A time of 1e9 is cut to the recipe's 30 seconds and
  // logged, but the craft still runs.
  const Case cases[] = {
      {"", false, 0, false},
      {"not json", false, 0, true},
      {R"({"energy":0,"craftingItem":{"craftId":-1,"time":-1}})", false, 0, false},
      {R"({"energy":0,"craftingItem":{"craftId":5,"time":12}})", false, 0, true},  // 5 recipes
      {R"({"energy":0,"craftingItem":{"craftId":-4,"time":12}})", false, 0, true},
      {R"({"energy":0,"craftingItem":{"craftId":"1","time":12}})", false, 0, true},
      {R"({"energy":0,"craftingItem":{"craftId":4,"time":12.5}})", true, 12.5f, false},
      {R"({"energy":0,"craftingItem":{"craftId":4,"time":1e9}})", true, 30, true},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extras);
    // Each station moves 40 further along x, out of reach of the batteries from earlier cases.
    ElectricityCraftBuilding* station = Station("Workbench", 0, {x += 40, 0, 0});
    LogCapture log;
    station->LoadExtraData(c.extras);
    EXPECT_EQ(station->IsCraftingProcess(), c.crafting);
    if (c.crafting) EXPECT_FLOAT_EQ(station->endTime, c.endTime);
    EXPECT_EQ(log.Contains("Station Workbench") || log.Contains("Unreadable"), c.logged);
  }
  // A saved time at or below zero finishes on load, once.
  ElectricityCraftBuilding* station = Station("Workbench", 0, {x += 40, 0, 0});
  // No frame runs before the checks, so the product has to be delivered inside LoadExtraData.
  station->LoadExtraData(R"({"energy":0,"craftingItem":{"craftId":3,"time":-7}})");
  EXPECT_FALSE(station->IsCraftingProcess());
  EXPECT_EQ(Count("FuelCell"), 1);
  EXPECT_EQ(actions["craftFuelCell"], 1);
}

}  // namespace
}  // namespace sv::test

namespace sv::test {
namespace {

// The simulated ad network: ready half a second after a load, watched to the end in one.
class InstantCraftingAdTest : public CraftingTest {
 protected:
  void SetUp() override {
    CraftingTest::SetUp();
    AdNetwork::Get().Reset();
    AppConfig c;
    // Set before the ads manager is switched on, so that its first load already uses these delays.
    c.adReadySeconds = 0.5f;
    c.adRewardedSeconds = 1.0f;
    AppConfig::Set(c);
    GameObject* services = GameObject::Create("services", nullptr, false);
    services->AddComponent<AdsManager>();
    services->SetActive(true);
    // Starts hidden, so finding it active later proves that the menu showed it.
    offer = GameObject::Create("Offer", nullptr, false);
    menu->buyInstantCrafting.Reset(offer);
  }
  void TearDown() override {
    // The ad network and the configuration are global, so both go back to their defaults for the
    // tests that follow.
    AdNetwork::Get().Reset();
    AppConfig::Set(AppConfig{});
    CraftingTest::TearDown();
  }
  GameObject* offer = nullptr;
};

TEST_F(InstantCraftingAdTest, OnlyAnAdWatchedToTheEndGivesInstantCrafting) {
  RunFrames(60);
  EXPECT_TRUE(offer->activeSelf());  // an ad is ready
  menu->InstantCraftingGetAd();
  // Ten frames are about 0.17 seconds of a one second ad, so this close comes too early for the
  // reward.
  RunFrames(10);
  AdNetwork::Get().Close();  // closed before its end
  RunFrames(2);
  EXPECT_FALSE(menu->IsInstantCrafting());

  // The first ad has been used up, so another is loaded; the second of frames below covers its
  // half second delay.
  AdNetwork::Get().Load(AdKind::Rewarded);
  RunFrames(60);
  menu->InstantCraftingGetAd();
  // A second and a half runs past the ad's end, so the reward is earned before the ad is closed.
  RunFrames(90);
  AdNetwork::Get().Close();
  RunFrames(2);
  EXPECT_TRUE(menu->IsInstantCrafting());
  EXPECT_FALSE(offer->activeSelf());
}

}  // namespace
}  // namespace sv::test
