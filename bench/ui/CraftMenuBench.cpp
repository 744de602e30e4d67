/*
 * Times how long the crafting menu takes to open and lay itself out for the station with the most
 * recipes. The setup builds the inventory screen on a canvas, stocks the items, copies the chosen
 * station's recipes into a stand-alone station component and wires a CraftInput to plain
 * containers. Each iteration opens the menu through the static CraftInput call and runs one frame,
 * then closes it with the clock stopped so that the next open starts from a closed menu.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "content/ContentDatabase.h"
#include "input/BaseInputMode.h"
#include "inventory/CraftInput.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventoryScreen.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/time/FrameLoop.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIFonts.h"

namespace sv {
namespace {

// A station as far as the menu sees it: the recipes of the shipped station with the most.
class BenchStation : public Component, public ICraftStation {
 public:
  // The only part filled from content. The other answers are constants: the station is idle, has
  // 20 energy, and ignores payments and start requests, so opening the menu meets the same state
  // each time.
  Recipes recipes;
  Component& StationComponent() override { return *this; }
  const Recipes& GetRecipes() const override { return recipes; }
  bool IsCraftingProcess() const override { return false; }
  int32_t GetCraftID() const override { return 0; }
  float GetCraftProgress() const override { return 0; }
  int32_t StationEnergy() const override { return 20; }
  int32_t PayStationEnergy(int32_t) override { return 0; }
  void StartCrafting(int32_t, float) override {}
};

// Opening the crafting menu of the largest station (recipe slots, cost list, the frame that
// lays them out), then closing it again outside the timing. Icons are already made: they
// are rendered once per run, not per open.
void BM_OpenLargestCraftingMenu(benchmark::State& state) {
  Log::SetEcho(false);
  FrameLoop::Reset();
  UI::Reset();
  UI::SetScreenSize({1920, 1080});
  // Called here so that the font atlas is made before the timed loop.
  UIFonts::Atlas();
  // Static because the library may call this function several times while it settles on an
  // iteration count; the content is then read from disk only once.
  static ContentDatabase content = [] {
    ContentDatabase d;
    d.Load(SV_ASSET_DIR);
    return d;
  }();
  ItemCatalogue::Load(content.Items());
  InventoryScreen::RegisterTemplates();
  auto* canvas = GameObject::Create("Canvas", nullptr, false)->AddComponent<Canvas>();
  canvas->gameObject().AddComponent<CanvasScaler>()->referenceResolution = {1280, 720};
  canvas->gameObject().SetActive(true);
  InventoryManager* inventory = InventoryScreen::Build(canvas->transform());
  for (InventoryItem* item : ItemCatalogue::Items()) inventory->AddItem({item, 5}, false);

  // The strict comparison keeps the first station on a tie. The content must hold at least one
  // station, since the pointer is used without a check.
  const StationRecipesDef* largest = nullptr;
  for (const StationRecipesDef& s : content.Stations())
    if (!largest || s.itemsToCraft.size() > largest->itemsToCraft.size()) largest = &s;
  auto* station = GameObject::Create("Station")->AddComponent<BenchStation>();
  for (const RecipeDef& r : largest->itemsToCraft)
    station->recipes.push_back(std::make_shared<InventoryItemCraftData>(InventoryItemCraftData::FromDef(r)));

  RectTransform* row = CreateUIElement("Recipes", &canvas->rectTransform());
  RectTransform* costs = CreateUIElement("Costs", &canvas->rectTransform());
  GameObject* go = GameObject::Create("CraftInput", nullptr, false);
  auto* menu = go->AddComponent<CraftInput>();
  menu->content.Reset(&row->gameObject());
  // The recipe, cost and energy slots all use the one inventory slot template, which
  // RegisterTemplates must have registered first.
  menu->slotTemplate = Templates::Get(InventoryScreen::kSlotTemplate);
  menu->receiptSlotTemplate = Templates::Get(InventoryScreen::kSlotTemplate);
  menu->energySlotTemplate = Templates::Get(InventoryScreen::kSlotTemplate);
  menu->receiptListContent.Reset(&costs->gameObject());
  go->SetActive(true);
  // Lets the freshly activated objects have their first frame before timing starts.
  FrameLoop::RunFrame(1.0 / 60.0);

  for (auto _ : state) {
    CraftInput::OpenCraftingMenu(*station);
    FrameLoop::RunFrame(1.0 / 60.0);
    state.PauseTiming();
    BaseInputMode::DeselectMode(menu);
    // Runs a frame after closing, still off the clock, so that work left over from the close is
    // not charged to the next open.
    FrameLoop::RunFrame(1.0 / 60.0);
    state.ResumeTiming();
  }
  state.counters["recipes"] = static_cast<double>(station->recipes.size());
  BaseInputMode::UnloadModes();
  FrameLoop::Reset();
}
BENCHMARK(BM_OpenLargestCraftingMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sv
