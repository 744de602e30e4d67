// A camp on the real gameplay scene, headless: a world whose save holds three blueprints and
// their materials, entered through the loading sequence; a solar panel, a battery and a
// workbench placed around the astronaut through the building mode, the battery filled by the
// sun, demolished through the demolition mode, back to the menu and in again.
#include <fstream>

#include "buildings/BeaconBuilding.h"
#include "buildings/BeaconInput.h"
#include "buildings/BuildSystem.h"
#include "buildings/DrillBuilding.h"
#include "buildings/ElectricityBase.h"
#include "buildings/InputDestroy.h"
#include "input/BaseInputMode.h"
#include "input/CutsceneInput.h"
#include "input/InputSystem.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "loading/GameplayLoading.h"
#include "persistence/SaveSystem.h"
#include "planet/Planet.h"
#include "planet/Spawnable.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/Find.h"
#include "platform/storage/Json.h"
#include "platform/ui/Button.h"
#include "player/Player.h"
#include "scenes/BuildingsPart.h"
#include "scenes/CraftingPart.h"
#include "scenes/DefencePart.h"
#include "scenes/GameplayLoopFixture.h"

namespace sv::test {
namespace {

class BuildingsLoopTest : public GameplayLoopTest {
 protected:
  void SetUp() override {
    GameplayLoopTest::SetUp();
    BuildingsPart::Register();
  }
  void TearDown() override {
    AddGameplayScenePart(BuildingsPart::kName, nullptr);
    GameplayLoopTest::TearDown();
  }

  void Enter(const WorldSelector::Config& world) {
    EnterWorld(world);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(BuildSystem::Instance && InputDestroy::Instance && Player::Instance);
    if (CutsceneInput::Instance && CutsceneInput::Instance->IsPlaying())
      CutsceneInput::Instance->SkipCutscene(true);
    RunSeconds(3);
  }

  // Builds the unlocked building `index` on the ground `sideways` units from the astronaut
  // along `direction` (tangent to the planet).
  static BuildingBase* Place(int index, Vector3 direction, float sideways) {
    const Vector3 at = Player::Instance->GetPosition();
    Planet* planet = Player::Instance->GetCurrentPlanet();
    const Vector3 up = planet->GetNormalFromPoint(at);
    const Vector3 along = glm::normalize(direction - up * glm::dot(direction, up));
    RaycastHit hit;
    const Vector3 above = at + along * sideways + up * 10.0f;
    if (!Physics::Raycast(above, -up, hit, 30.0f, Layers::Mask(Layers::kPlanet))) return nullptr;
    BuildSystem& build = *BuildSystem::Instance;
    build.OnSelectedBuilding(index);
    build.PlacePreview(hit.point, hit.normal);
    return build.BuildObject();
  }
  static int LiveWireLines() {
    int n = 0;
    for (LineRenderer* line : FindObjectsOfType<LineRenderer>())
      if (line->gameObject().name == "Wire" && !line->gameObject().IsDestroyPending()) ++n;
    return n;
  }
};

TEST_F(BuildingsLoopTest, PlaceFillDemolishLeaveAndFindTheCampOnReturn) {
  auto world = WorldSelector::CreateWorld("Camp", 4242);
  ASSERT_TRUE(world);
  {
    std::ofstream save(*WorldSelector::WorldFolderPath(world->FolderId) /
                       WorldSelector::kWorldDataFile);
    // Items 1 stone, 4 carbon, 10 iron plate, 11 copper wire; a blueprint listed twice.
    save
        << R"({"buildingsData":[],"inventoryData":[{"itemID":"1","count":40},{"itemID":"4","count":10},)"
           R"({"itemID":"10","count":20},{"itemID":"11","count":20}],"blueprintData":[{"id":"Workbench"},)"
           R"({"id":"SolarPanel"},{"id":"Battery"},{"id":"Battery"},{"id":"Castle"}],"currentQuest":0,"playerHealth":100})";
  }
  LoadMenu();
  Enter(*world);
  BuildSystem& build = *BuildSystem::Instance;
  ASSERT_EQ(build.GetAccessedBuildings().size(), 3u) << "the second Battery is skipped";
  EXPECT_TRUE(BuildingsPart::BuildButton()->gameObject().activeSelf());

  // Stone stands a few steps from the spawn point, where the camp goes: it is cleared away.
  for (Spawnable* s : FindObjectsOfType<Spawnable>())
    if (s->ID == "ore_stone" &&
        glm::distance(s->transform().position(), Player::Instance->GetPosition()) < 8.0f)
      DestroyImmediate(&s->gameObject());
  BaseInputMode::SelectMode(&build);
  RunFrames(2);
  const Vector3 east = Player::Instance->transform().right();
  const Vector3 north = Player::Instance->transform().forward();
  auto* panel = dynamic_cast<ElectricityBase*>(Place(1, east, 4.0f));
  auto* battery = dynamic_cast<ElectricityBase*>(Place(2, north, 4.0f));
  BuildingBase* bench = Place(0, -east, 4.0f);
  ASSERT_TRUE(panel && battery && bench) << !!panel << !!battery << !!bench;
  EXPECT_EQ(SaveSystem::buildings.size(), 3u);
  BaseInputMode::DeselectMode(&build);
  RunSeconds(1);
  EXPECT_FALSE(build.currentBuildObjectTemp) << "no preview outside the mode";
  ASSERT_EQ(panel->wires.size(), 1u);
  ASSERT_EQ(battery->wires.size(), 1u);
  EXPECT_EQ(LiveWireLines(), 2);
  RunSeconds(10);
  EXPECT_GT(battery->energyUnits, 0) << "the sun fills the battery";

  InputDestroy& demolish = *InputDestroy::Instance;
  BaseInputMode::SelectMode(&demolish);
  demolish.SelectBuilding(battery);
  demolish.DestroyBuilding();
  RunFrames(2);
  EXPECT_EQ(LiveWireLines(), 0) << "its wires went with it";
  EXPECT_TRUE(panel->wires.empty());
  BaseInputMode::DeselectMode(&demolish);

  const std::vector<BuildingSaveData> placed = {panel->GetSaveData(), bench->GetSaveData()};
  BackToMenu();
  const Json first = ReadSave(world->FolderId);
  ASSERT_EQ(first["buildingsData"].size(), 2u);
  EXPECT_EQ(first["buildingsData"][0]["id"], "SolarPanel");
  // The workbench is a crafting station: idle, it saves no craft.
  EXPECT_EQ(first["buildingsData"][1]["Extras"],
            R"({"energy":0,"craftingItem":{"craftId":-1,"time":-1.0}})");
  // The unknown name is kept for a later version of the game; the duplicate is not.
  EXPECT_EQ(first["blueprintData"].dump(),
            R"([{"id":"Workbench"},{"id":"SolarPanel"},{"id":"Battery"},{"id":"Castle"}])");

  Enter(*world);
  ASSERT_EQ(SaveSystem::buildings.size(), 2u);
  for (size_t i = 0; i < placed.size(); ++i) {
    const BuildingSaveData again = SaveSystem::buildings[i]->GetSaveData();
    EXPECT_EQ(again.id, placed[i].id);
    EXPECT_EQ(again.position, placed[i].position);
    EXPECT_EQ(again.rotation, placed[i].rotation);
  }
  EXPECT_EQ(BuildSystem::Instance->GetAccessedBuildings().size(), 3u);
  BackToMenu();
}


// Walking up to a tapped building runs its arrival action once the astronaut is 2 units from
// what the building covers, so he stops at its edge rather than walking into it (and a walk
// that ends short of the middle still arrives).
class ArrivalLoopTest : public BuildingsLoopTest {
 protected:
  void SetUp() override {
    BuildingsLoopTest::SetUp();
    CraftingPart::Register();
    DefencePart::Register();
  }
  void TearDown() override {
    AddGameplayScenePart(CraftingPart::kName, nullptr);
    AddGameplayScenePart(DefencePart::kName, nullptr);
    BuildingsLoopTest::TearDown();
  }
  static int Held(const char* item) {
    const InventoryItemData* held =
        InventoryManager::Instance->GetItem(ItemCatalogue::GetItemByName(item));
    return held ? held->Count : 0;
  }
  // Taps the screen where `building` stands and walks until the astronaut stops.
  void TapAndWalk(const BuildingBase& building) {
    InputSystem& view = *InputSystem::instance;
    view.FollowCamera(building.transform().position(), 0.1f);
    RunSeconds(1);
    const Vector3 s = view.mainCamera->WorldToScreenPoint(building.transform().position());
    Input::QueueMouseMove({s.x, s.y});
    Input::QueueMouseButton(0, true, {s.x, s.y});
    RunFrames(1);
    Input::QueueMouseButton(0, false, {s.x, s.y});
    RunFrames(1);
    RunSeconds(8);
  }
};

TEST_F(ArrivalLoopTest, WalkingToADrillCollectsItsStoreAndToABeaconOpensItsNaming) {
  auto world = WorldSelector::CreateWorld("Arrival", 4242);
  ASSERT_TRUE(world);
  {
    std::ofstream save(*WorldSelector::WorldFolderPath(world->FolderId) /
                       WorldSelector::kWorldDataFile);
    save << R"({"buildingsData":[],"inventoryData":[{"itemID":"1","count":20},{"itemID":"10","count":10},)"
            R"({"itemID":"11","count":5},{"itemID":"13","count":5}],"blueprintData":[{"id":"Drill"},{"id":"Beacon"}],)"
            R"("currentQuest":0,"playerHealth":100})";
  }
  LoadMenu();
  Enter(*world);
  for (Spawnable* s : FindObjectsOfType<Spawnable>())
    if (glm::distance(s->transform().position(), Player::Instance->GetPosition()) < 14.0f)
      DestroyImmediate(&s->gameObject());
  BuildSystem& build = *BuildSystem::Instance;
  BaseInputMode::SelectMode(&build);
  RunFrames(2);
  const Vector3 east = Player::Instance->transform().right();
  auto* drill = dynamic_cast<DrillBuilding*>(Place(0, east, 8.0f));
  auto* beacon = dynamic_cast<BeaconBuilding*>(Place(1, -east, 8.0f));
  ASSERT_TRUE(drill && beacon) << !!drill << !!beacon;
  BaseInputMode::DeselectMode(&build);
  RunSeconds(1);

  drill->minedItems = {InventoryItemData(ItemCatalogue::GetItemByName("IronOre"), 30)};
  const int before = Held("IronOre");
  TapAndWalk(*drill);
  const float drillStop = glm::distance(Player::Instance->GetPosition(), drill->transform().position());
  // Arrival counts from the drill's footprint: the astronaut stops at its edge, not inside.
  EXPECT_GT(drillStop, Player::kArriveDistance);
  EXPECT_TRUE(drill->minedItems.empty()) << "stopped " << drillStop << " from the drill";
  EXPECT_EQ(Held("IronOre"), before + 30);

  TapAndWalk(*beacon);
  const float beaconStop = glm::distance(Player::Instance->GetPosition(), beacon->transform().position());
  ASSERT_TRUE(BeaconInput::Instance);
  EXPECT_TRUE(BeaconInput::Instance->ModeEnabled()) << "stopped " << beaconStop << " from the beacon";
  EXPECT_EQ(BeaconInput::Instance->currentBeacon.get(), beacon);
  EXPECT_GT(beaconStop, Player::kArriveDistance);
  BackToMenu();
}

}  // namespace
}  // namespace sv::test
