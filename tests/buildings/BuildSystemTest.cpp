/*
 * Runs the build mode from unlocking a blueprint to paying for and placing the building. SetUp
 * registers templates, wires a small menu and an inventory to a BuildSystem, and activates it
 * last. The tests then unlock buildings, open the mode through BaseInputMode, and drive the
 * preview directly with PlacePreview and BuildObject instead of a pointer. Results are read from
 * the carousel, the cost labels, the stone count, the save list and the recorded quest actions.
 */
#include <gtest/gtest.h>

#include "buildings/BuildSystem.h"
#include "buildings/BuildingFixture.h"
#include "buildings/BuildingUISlot.h"
#include "core/QuestActions.h"
#include "input/BaseInputMode.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventorySlot.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "widgets/ScrollSnap.h"

namespace sv::test {
namespace {

// The building mode with a bare menu: a carousel content, a name label, a cost column, the
// badge and the open button; two building kinds, "Hut" (3 stone) and "Shed" (1 stone).
class BuildSystemTest : public BuildingsTest {
 protected:
  void SetUp() override {
    BuildingsTest::SetUp();
    BaseInputMode::UnloadModes();
    ItemCatalogue::Load({ItemDef{"1", "Stone", "", "", "#808080", std::nullopt}});
    stone = ItemCatalogue::GetItemByID("1");
    for (auto [name, cost] : {std::pair<const char*, int>{"Hut", 3}, {"Shed", 1}})
      Templates::Register(name, [this, name, cost](GameObject& root) {
        // The builder lambda copies name and cost but reaches `stone` through the fixture, so the
        // item must be looked up before a template is built.
        root.layer = kBuildingLayer;
        auto* b = root.AddComponent<BuildingBase>();
        b->Name = name;
        b->Receipt = {InventoryItemData(stone, cost)};
        // Gives the building a plain tile as its picture. The templates of the icon test leave
        // this call out and therefore start without an image.
        b->SetSprite(Picture{});
        auto* box = root.AddComponent<BoxCollider>();
        box->center = {0, 1, 0};
        box->size = {2, 2, 2};
        // Comes after the box has been added and sized, since the bounds are to include it.
        b->BakeBounds();
      });
    Templates::Register("Slot", [](GameObject& root) {
      root.AddComponent<RectTransform>();
      auto* slot = root.AddComponent<BuildingUISlot>();
      slot->newBlueprint.Reset(GameObject::Create("New", &root.transform()));
    });
    Templates::Register("Cost", [](GameObject& root) {
      root.AddComponent<RectTransform>();
      auto* slot = root.AddComponent<InventorySlot>();
      GameObject* label = GameObject::Create("Label", &root.transform());
      label->AddComponent<RectTransform>();
      slot->slotText.Reset(label->AddComponent<Text>());
    });

    GameObject* ui = GameObject::Create("UI");
    ui->AddComponent<RectTransform>();
    GameObject* view = GameObject::Create("Carousel", &ui->transform());
    view->AddComponent<RectTransform>();
    snap = view->AddComponent<ScrollSnap>();
    GameObject* content = GameObject::Create("Content", &view->transform());
    snap->content.Reset(content->AddComponent<RectTransform>());
    GameObject* costs = GameObject::Create("Costs", &ui->transform());
    GameObject* label = GameObject::Create("Name", &ui->transform());
    label->AddComponent<RectTransform>();
    badge = GameObject::Create("Badge", &ui->transform());
    badge->SetActive(false);
    openButton = GameObject::Create("Open", &ui->transform());
    openButton->SetActive(false);

    GameObject* inv = GameObject::Create("Inventory", nullptr, false);
    inventory = inv->AddComponent<InventoryManager>();
    inv->SetActive(true);

    // Created inactive so that every reference below is in place before the component starts; the
    // inventory is already active by then.
    GameObject* go = GameObject::Create("BuildSystem", nullptr, false);
    build = go->AddComponent<BuildSystem>();
    build->scrollSnap.Reset(snap);
    build->itemName.Reset(label->AddComponent<Text>());
    build->receiptListContent.Reset(costs->AddComponent<RectTransform>());
    build->slotTemplate = Templates::Get("Slot");
    build->receiptSlotTemplate = Templates::Get("Cost");
    build->newReceiptNotification.Reset(badge);
    build->openBuildMenuButton.Reset(openButton);
    build->blueprintMaterial = Material::Create(ShaderKind::Unlit);
    build->cantBuildMaterial = Material::Create(ShaderKind::Unlit);
    build->buildObjects = {Templates::Get("Hut"), Templates::Get("Shed")};
    go->SetActive(true);
    // The handler receives the count first, but the pairs are stored name first, as the
    // expectations list them.
    QuestActions::SetHandler(
        [this](int n, const std::string& name) { actions.emplace_back(name, n); });
  }
  void TearDown() override {
    // The handler holds this fixture and is installed globally, so it has to go before the fixture
    // does.
    QuestActions::SetHandler(nullptr);
    BaseInputMode::UnloadModes();
    BuildingsTest::TearDown();
  }

  std::vector<std::string> CostTexts() const {
    std::vector<std::string> out;
    for (const auto& slot : build->receiptItems)
      out.push_back(slot->GetComponent<InventorySlot>()->slotText->text);
    return out;
  }
  void Give(int n) { inventory->AddItem(InventoryItemData(stone, n), false); }
  int Stone() const {
    const InventoryItemData* s = inventory->GetItem(stone);
    // An item that was not found counts as zero, so tests can ask before any stone has been given.
    return s ? s->Count : 0;
  }

  InventoryItem* stone = nullptr;
  ScrollSnap* snap = nullptr;
  GameObject* badge = nullptr;
  GameObject* openButton = nullptr;
  InventoryManager* inventory = nullptr;
  BuildSystem* build = nullptr;
  std::vector<std::pair<std::string, int>> actions;
};

TEST_F(BuildSystemTest, UnlockWhileClosedShowsTheBadgeAndTheNextOpeningSelectsIt) {
  // Shed is unlocked first and gets slot 0, Hut gets slot 1, although buildObjects lists Hut
  // first: the carousel follows the order of unlocking.
  build->AddAccessedBuildingObject(Templates::Get("Shed"), false);
  EXPECT_FALSE(badge->activeSelf()) << "a restored blueprint is no news";
  EXPECT_TRUE(openButton->activeSelf());
  build->AddAccessedBuildingObject(Templates::Get("Hut"), true);
  EXPECT_TRUE(badge->activeSelf());

  BaseInputMode::SelectMode(build);
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_EQ(snap->SelectedItemID, 1) << "the new building is chosen at once";
  EXPECT_EQ(build->currentBuildObject, Templates::Get("Hut"));
  ASSERT_EQ(snap->content->transform().childCount(), 2);
  auto* newSlot =
      snap->content->transform().GetChild(1)->gameObject().GetComponent<BuildingUISlot>();
  auto* oldSlot =
      snap->content->transform().GetChild(0)->gameObject().GetComponent<BuildingUISlot>();
  EXPECT_TRUE(newSlot->newBlueprint->activeSelf());
  EXPECT_FALSE(oldSlot->newBlueprint->activeSelf());
  EXPECT_EQ(CostTexts(), (std::vector<std::string>{"Stone [0/3]"})) << "none held reads 0";
}

// Icons cost a render and a read-back each: none while the world loads, one a frame once the
// clock runs, and whatever the menu shows before then at once.
TEST_F(BuildSystemTest, MissingIconsAreMadeOneAFrameOnceTheClockRunsOrWhenTheMenuOpens) {
  for (const char* name : {"Tower", "Mast", "Crane"})
    Templates::Register(name, [this, name](GameObject& root) {
      auto* b = root.AddComponent<BuildingBase>();
      b->Name = name;
      b->Receipt = {InventoryItemData(stone, 1)};
    });
  auto has = [](const char* name) {
    return BuildSystem::BuildingOf(Templates::Get(name))->hasImage;
  };
  // Hut already has its picture, which leaves three kinds without one. Tower leads the other two
  // both here and in the order of unlocking.
  build->buildObjects = {Templates::Get("Hut"), Templates::Get("Tower"), Templates::Get("Mast"),
                         Templates::Get("Crane")};
  for (const char* name : {"Tower", "Mast", "Crane"})
    build->AddAccessedBuildingObject(Templates::Get(name), false);
  // Frames keep running while the clock is held, so five of them would be enough for all three
  // icons if the hold were ignored.
  Time::HoldStop(Time::kStopLoading, true);
  RunFrames(5);
  EXPECT_FALSE(has("Tower") || has("Mast") || has("Crane")) << "nothing under the loading screen";
  Time::HoldStop(Time::kStopLoading, false);
  // One frame makes exactly one icon, which leaves Mast and Crane for the menu to complete.
  RunFrames(1);
  EXPECT_TRUE(has("Tower"));
  EXPECT_FALSE(has("Mast"));
  BaseInputMode::SelectMode(build);  // the menu fills its slots: every icon now
  EXPECT_TRUE(has("Mast"));
  EXPECT_TRUE(has("Crane"));
}

TEST_F(BuildSystemTest, UnlockWhileOpenSelectsWithoutTheBadge) {
  build->AddAccessedBuildingObject(Templates::Get("Shed"), false);
  BaseInputMode::SelectMode(build);
  build->AddAccessedBuildingObject(Templates::Get("Hut"), true);
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_EQ(snap->SelectedItemID, 1);
}

TEST_F(BuildSystemTest, RestoreSkipsDuplicatesAndUnknownNames) {
  LogCapture log;
  EXPECT_TRUE(build->RestoreBlueprint("Hut"));
  // A repeated name still counts as restored and returns true, but adds no second entry; only the
  // unknown name returns false.
  EXPECT_TRUE(build->RestoreBlueprint("Hut"));
  EXPECT_FALSE(build->RestoreBlueprint("Castle"));
  EXPECT_EQ(build->GetAccessedBuildings().size(), 1u);
  EXPECT_TRUE(log.Contains("listed twice"));
}

TEST_F(BuildSystemTest, ConfirmPaysPlacesReportsAndRefusesTheSameSpotTwice) {
  build->AddAccessedBuildingObject(Templates::Get("Hut"), true);
  BaseInputMode::SelectMode(build);
  // Seven stone pay for two huts at 3 each: 7 to 4, then 4 to 1, and the last stone does not cover
  // a third.
  Give(7);
  build->PlacePreview({0, 0, 0}, {0, 1, 0});
  ASSERT_TRUE(build->currentBuildObjectTemp);
  EXPECT_TRUE(build->canBuild);
  BuildingBase* placed = build->BuildObject();
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(placed->IsInitialized());
  EXPECT_FALSE(build->currentBuildObjectTemp->IsInitialized()) << "the preview stays a preview";
  // Building leaves the preview in place as a separate object, ready for the next spot.
  EXPECT_NE(&placed->gameObject(), &build->currentBuildObjectTemp->gameObject());
  EXPECT_EQ(Stone(), 4);
  EXPECT_EQ(actions, (std::vector<std::pair<std::string, int>>{{"buildHut", 1}}));
  EXPECT_EQ(CostTexts(), (std::vector<std::string>{"Stone [4/3]"}));
  ASSERT_EQ(SaveSystem::buildings.size(), 1u);
  // A copied building whose collider references still pointed at the preview or the template would
  // fail here.
  for (const Ref<Collider>& c : placed->colliders)
    EXPECT_EQ(&c->gameObject(), &placed->gameObject()) << "its volumes are its own";

  // The preview has not moved, so it now overlaps the hut just placed. The refusal must also leave
  // the stone at 4.
  EXPECT_EQ(build->BuildObject(), nullptr) << "the first building is in the way";
  EXPECT_FALSE(build->canBuild);
  EXPECT_EQ(Stone(), 4);
  // The boxes are 2 wide, so a distance of 10 clears the first hut and only the price matters from
  // here on.
  build->PlacePreview({10, 0, 0}, {0, 1, 0});
  ASSERT_NE(build->BuildObject(), nullptr);
  EXPECT_EQ(Stone(), 1);
  build->PlacePreview({20, 0, 0}, {0, 1, 0});
  EXPECT_FALSE(build->canBuild) << "cannot pay";
  EXPECT_EQ(build->BuildObject(), nullptr);
  EXPECT_EQ(SaveSystem::buildings.size(), 2u);

  BaseInputMode::DeselectMode(build);
  // The preview is checked after a further frame, which gives its removal time to take effect.
  RunFrames(1);
  EXPECT_FALSE(build->currentBuildObjectTemp) << "leaving the mode removes the preview";
}

TEST_F(BuildSystemTest, ChoosingAnotherBuildingReplacesThePreviewAtTheSameSpot) {
  build->AddAccessedBuildingObject(Templates::Get("Hut"), false);
  build->AddAccessedBuildingObject(Templates::Get("Shed"), false);
  BaseInputMode::SelectMode(build);
  // Opening may have chosen a slot already; index 0 is Hut, the first one unlocked.
  build->OnSelectedBuilding(0);
  build->PlacePreview({3, 0, 0}, {0, 1, 0});
  // Kept only to compare addresses. The old preview may be gone after the next selection, so this
  // pointer must not be dereferenced.
  BuildingBase* hut = build->currentBuildObjectTemp.get();
  build->OnSelectedBuilding(1);
  BuildingBase* shed = build->currentBuildObjectTemp.get();
  ASSERT_NE(shed, nullptr);
  EXPECT_NE(shed, hut);
  EXPECT_EQ(shed->Name, "Shed");
  EXPECT_EQ(shed->transform().position(), Vector3(3, 0, 0));
  build->OnSelectedBuilding(5);
  EXPECT_EQ(build->itemName->text, "") << "out of range only blanks the name";
}

TEST_F(BuildSystemTest, PreviewStandsAlongTheSurfaceNormal) {
  // Normalised to about (0.707, 0.707, 0), a slope of 45 degrees, so a result that simply stayed
  // upright would fail.
  const Vector3 normal = glm::normalize(Vector3(1, 1, 0));
  const Quaternion r = BuildSystem::SurfaceRotation(normal, {90, 0, 0});
  // The rotated y axis has to match the normal; the tolerance allows for float rounding.
  EXPECT_NEAR(glm::distance(r * Vector3(0, 1, 0), normal), 0.0f, 1e-5f);
  // An offset of 2 along z has to come out as 2 units along the normal, about (1.414, 1.414, 0),
  // and not along the world's z axis.
  EXPECT_NEAR(
      glm::distance(BuildSystem::SurfacePosition({0, 0, 0}, normal, {0, 0, 2}), normal * 2.0f),
      0.0f, 1e-5f);
}

}  // namespace
}  // namespace sv::test
