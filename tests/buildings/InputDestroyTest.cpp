/*
 * Drives the demolition mode through its public calls and checks what marking, leaving and
 * destroying do to materials, the button, wires and save records. The fixture selects a new mode
 * for each test. A test then marks a building with SelectBuilding and moves the mark, deselects
 * the mode or calls DestroyBuilding. The button is expected to be interactable while a building is
 * marked.
 */
#include <gtest/gtest.h>

#include "buildings/BuildingFixture.h"
#include "buildings/InputDestroy.h"
#include "input/BaseInputMode.h"
#include "platform/ui/Button.h"

namespace sv::test {
namespace {

class InputDestroyTest : public BuildingsTest {
 protected:
  // The mode's object is created inactive and switched on after its material and button are set,
  // so it does not start up without them. Modes left from an earlier test are unloaded first.
  void SetUp() override {
    BuildingsTest::SetUp();
    BaseInputMode::UnloadModes();
    GameObject* go = GameObject::Create("Demolition", nullptr, false);
    mode = go->AddComponent<InputDestroy>();
    mode->destroyMaterial = Material::Create(ShaderKind::Unlit);
    GameObject* b = GameObject::Create("DestroyButton");
    button = b->AddComponent<Button>();
    mode->destroyButton.Reset(button);
    go->SetActive(true);
    BaseInputMode::SelectMode(mode);
  }
  void TearDown() override {
    BaseInputMode::UnloadModes();
    BuildingsTest::TearDown();
  }
  InputDestroy* mode = nullptr;
  Button* button = nullptr;
};

// Restoring is checked on the whole material list: these renderers have two slots, and comparing
// the first would miss a lost second one.
TEST_F(InputDestroyTest, MarkingMovesTheLookAndLeavingRestoresIt) {
  auto* a = Make("A", {0, 0, 0});
  auto* b = Make("B", {5, 0, 0});
  a->InitializeBuilding();
  b->InitializeBuilding();
  EXPECT_FALSE(button->interactable);
  mode->SelectBuilding(a);
  EXPECT_EQ(a->renderers[0]->sharedMaterial(), mode->destroyMaterial);
  EXPECT_TRUE(button->interactable);
  mode->SelectBuilding(b);
  EXPECT_EQ(a->renderers[0]->sharedMaterials, (std::vector<std::shared_ptr<Material>>{own, own2}));
  EXPECT_EQ(b->renderers[0]->sharedMaterial(), mode->destroyMaterial);
  BaseInputMode::DeselectMode(mode);
  EXPECT_EQ(b->renderers[0]->sharedMaterials, (std::vector<std::shared_ptr<Material>>{own, own2}));
  EXPECT_FALSE(button->interactable);
  EXPECT_FALSE(mode->selectedBuilding);
}

// Both gaps are 4, inside the source's reach of 7 and the battery's 8, which makes two wires.
// Links and save records are checked at once, the drawn lines after one more frame.
TEST_F(InputDestroyTest, DestroyingABatteryTakesItsWiresAndItsSaveRecord) {
  auto* source = Power(ElectricityBase::ElectricityType::source, {0, 0, 0}, 7);
  auto* battery = Power(ElectricityBase::ElectricityType::battery, {4, 0, 0}, 8);
  auto* drill = Power(ElectricityBase::ElectricityType::mechanism, {8, 0, 0}, 6);
  RunFrames(1);
  ASSERT_EQ(LiveWireLines(), 2);
  ASSERT_EQ(SaveSystem::buildings.size(), 3u);
  mode->SelectBuilding(battery);
  mode->DestroyBuilding();
  EXPECT_EQ(SaveSystem::buildings.size(), 2u);
  EXPECT_TRUE(source->wires.empty());
  EXPECT_TRUE(drill->GetConnectedBuildings().empty());
  EXPECT_EQ(drill->GetEnergyCount(), 0);
  EXPECT_FALSE(button->interactable);
  RunFrames(1);
  EXPECT_EQ(LiveWireLines(), 0);
  mode->DestroyBuilding();  // nothing marked: nothing happens
  EXPECT_EQ(SaveSystem::buildings.size(), 2u);
}

}  // namespace
}  // namespace sv::test
