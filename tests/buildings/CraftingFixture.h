/*
 * Extends the buildings fixture so a craft can be followed from a click on the station to the
 * product in the inventory. SetUp loads the item catalogue first, because inventory and recipes
 * look items up in it, then wires a menu to plain objects whose state tests can read. Station
 * creates a crafting building with a battery of its own, and Open brings up the menu through the
 * station's click handler. The small helpers feed items in and read counts, cost lines and sounds
 * back.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "buildings/BuildingFixture.h"
#include "buildings/ElectricityCraftBuilding.h"
#include "content/ContentDatabase.h"
#include "core/QuestActions.h"
#include "input/BaseInputMode.h"
#include "platform/time/Time.h"
#include "inventory/CraftInput.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventorySlot.h"
#include "inventory/ItemNotification.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "support/ShippedContent.h"
#include "support/TestAudio.h"
#include "support/TestInventory.h"

namespace sv::test {

// The flat world of the buildings tests with the shipped catalogue, an inventory, the sound
// cues, a crafting menu with plain slots, and every quest action counted by name.
class CraftingTest : public BuildingsTest {
 protected:
  static const ContentDatabase& Content() { return ShippedContent(); }

  void SetUp() override {
    BuildingsTest::SetUp();
    ItemCatalogue::Load(Content().Items());
    audio = MakeTestAudio();
    notes = GameObject::Create("Notes");
    inventory = MakeTestInventory(notes);
    inventory->gameObject().SetActive(true);

    // Kept inactive while its references are assigned, since the menu needs its templates and
    // containers once it is switched on.
    GameObject* m = GameObject::Create("Crafting", nullptr, false);
    menu = m->AddComponent<CraftInput>();
    recipeRow = GameObject::Create("Recipes");
    costs = GameObject::Create("Costs");
    receiptList = GameObject::Create("ReceiptList");
    busy = GameObject::Create("Busy", nullptr, false);
    menu->content.Reset(recipeRow);
    menu->slotTemplate = Templates::Get("TestInventorySlot");
    menu->receiptSlotTemplate = Templates::Get("TestInventorySlot");
    menu->energySlotTemplate = Templates::Get("TestInventorySlot");
    menu->receiptListContent.Reset(costs);
    menu->receiptList.Reset(receiptList);
    menu->craftAnimation.Reset(busy);
    menu->isInstantCraftingText.Reset(GameObject::Create("Left")->AddComponent<Text>());
    m->SetActive(true);

    // The handler captures this fixture, so TearDown must remove it before the fixture is gone.
    // Counts add up per name: an action reported with 6 raises its entry by 6, and a name not seen
    // yet starts at 0.
    QuestActions::SetHandler([this](int count, const std::string& name) { actions[name] += count; });
  }
  void TearDown() override {
    QuestActions::SetHandler(nullptr);
    // The time scale is global; a test that stops the clock would otherwise freeze the next one.
    Time::SetTimeScale(1.0f);
    BaseInputMode::UnloadModes();
    BuildingsTest::TearDown();
  }

  // A station with the shipped recipes of `building`, wired to a battery holding `energy`.
  ElectricityCraftBuilding* Station(const std::string& building, int energy, Vector3 at = {0, 0, 0}) {
    auto* s = Make<ElectricityCraftBuilding>(building, at);
    s->wireRadius = 6;
    // Recipes keep their catalogue order, and a craft id is an index into this list. A building
    // name without a match leaves the station with no recipes.
    for (const StationRecipesDef& def : Content().Stations())
      if (def.Building == building)
        for (const RecipeDef& r : def.itemsToCraft)
          s->itemsToCraft.push_back(std::make_shared<InventoryItemCraftData>(InventoryItemCraftData::FromDef(r)));
    GameObject* canvas = GameObject::Create("Canvas", &s->transform(), false);
    s->Canvas.Reset(canvas);
    s->CraftingSlot.Reset(canvas->AddComponent<WorldLabel>());
    // The battery stands 3 away with both radii at 6, so the two are within reach of each other.
    // It is initialized before the station, which can then connect to it.
    ElectricityBase* battery = Power(ElectricityBase::ElectricityType::battery, at + Vector3(3, 0, 0), 6);
    battery->energyUnits = energy;
    s->InitializeBuilding();
    // Callers read the battery as element 0. Stations in one test are placed 40 apart so that each
    // reaches only its own.
    EXPECT_EQ(s->GetConnectedBuildings().size(), 1u);
    return s;
  }

  static InventoryItem* Item(const std::string& name) { return ItemCatalogue::GetItemByName(name); }
  void Give(const std::string& name, int count) { inventory->AddItem({Item(name), count}, false); }
  int Count(const std::string& name) const {
    const InventoryItemData* s = inventory->GetItem(Item(name));
    return s ? s->Count : 0;
  }
  std::string CostLine(int i) const {
    // Row `i` must exist, so tests check the child count first. Ingredient rows come first and the
    // energy row, if there is one, last.
    auto* slot = costs->transform().GetChild(i)->gameObject().GetComponent<UISlot>();
    return slot && slot->slotText ? slot->slotText->text : std::string();
  }
  bool Playing(Sounds s) const { return audio->sources[static_cast<int>(s)]->isPlaying(); }
  void Open(ElectricityCraftBuilding& station) {
    station.OnClick();
    RunFrames(1);
  }

  AudioManager* audio = nullptr;
  InventoryManager* inventory = nullptr;
  CraftInput* menu = nullptr;
  GameObject *notes = nullptr, *recipeRow = nullptr, *costs = nullptr, *receiptList = nullptr,
             *busy = nullptr;
  std::map<std::string, int> actions;
};

}  // namespace sv::test
