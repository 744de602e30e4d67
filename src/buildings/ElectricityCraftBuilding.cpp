/*
 * Runs one timed craft at a time and hands over the product. StartCrafting picks the recipe and
 * starts the Crafting routine, which adds up frame time, refreshes the label through ShowProgress
 * and ends in FinishCraft, while OnUpdate pulses the light for as long as isCrafting is set.
 * Saving stores the recipe index and the seconds left. LoadExtraData checks both and goes back
 * through StartCrafting, so a resumed craft takes the same path as a fresh one.
 */
#include "buildings/ElectricityCraftBuilding.h"

#include <algorithm>
#include <cmath>

#include "core/QuestActions.h"
#include "inventory/CraftInput.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventorySlot.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/WorldLabel.h"
#include "services/AudioManager.h"

namespace sv {

float ElectricityCraftBuilding::GetCraftProgress() const {
  // Written as a negated test so that NaN lands here too and the division below never sees zero.
  // An idle station without a craft length reads as complete.
  if (!(endTime > 0)) return isCrafting ? 0.0f : 1.0f;
  return std::clamp(craftProgress / endTime, 0.0f, 1.0f);
}

void ElectricityCraftBuilding::OnEnable() { Type = ElectricityType::mechanism; }

void ElectricityCraftBuilding::OnClick() {
  if (!isInitialized || IsRemoved()) return;  // a preview is not a station yet
  CraftInput::OpenCraftingMenu(*this);
}

void ElectricityCraftBuilding::StartCrafting(int32_t craftID, float time) {
  if (isCrafting) return;
  if (craftID < 0 || craftID >= static_cast<int32_t>(itemsToCraft.size()) || !itemsToCraft[craftID]) {
    Log::Warning("Station " + Name + " has no recipe " + std::to_string(craftID) + ": no craft started");
    return;
  }
  craftingID = craftID;
  const InventoryItemCraftData& recipe = *itemsToCraft[craftID];
  // Set before the routine starts, since Crafting shows the product at once, within this call. No
  // energy is taken here, so resuming a saved craft costs nothing more.
  craftingItem = InventoryItemData(recipe.Data, recipe.Count);
  crafting_ = StartCoroutine(Crafting(time));
}

void ElectricityCraftBuilding::ShowProgress() {
  WorldLabel* label = CraftingSlot.get();
  if (!label) return;
  // Cut down, not rounded: a progress of 0.999 shows 99%.
  const int percent = static_cast<int>(GetCraftProgress() * 100.0f);
  label->text = InventorySlot::SlotText(craftingItem.Data, craftingItem.Count) + "  " +
                std::to_string(percent) + "%";
}

Routine ElectricityCraftBuilding::Crafting(float time) {
  isCrafting = true;
  craftProgress = 0;
  endTime = time;
  if (GameObject* panel = Canvas.get()) panel->SetActive(true);
  ShowProgress();
  if (AnimationPlayer* player = animator.get(); player && !craftAnimation.empty())
    player->Play(craftAnimation);
  if (ParticleSystem* fx = workingParticle.get()) fx->Play();
  while (craftProgress < endTime) {
    co_await EndOfFrame{};
    craftProgress += Time::deltaTime();
    ShowProgress();
  }
  FinishCraft();
}

void ElectricityCraftBuilding::FinishCraft() {
  if (AnimationPlayer* player = animator.get()) player->Stop();
  if (ParticleSystem* fx = workingParticle.get()) fx->Stop();
  // OnUpdate stops pulsing when the craft ends and would leave the light at whatever size the last
  // frame gave it.
  if (GameObject* light = glow.get()) light->transform().SetLocalScale(Vector3(1));
  AudioManager::PlaySound(Sounds::craftSound);
  if (InventoryManager* inventory = InventoryManager::Instance)
    inventory->AddItem(craftingItem, true);
  if (craftingItem.Data && craftingItem.Count > 0)
    QuestActions::AddActions(craftingItem.Count, "craft" + craftingItem.Data->Name);
  if (GameObject* panel = Canvas.get()) panel->SetActive(false);
  // Cleared last, so a StartCrafting call made while the product is being delivered is still
  // refused.
  isCrafting = false;
}

void ElectricityCraftBuilding::OnUpdate() {
  if (!isCrafting) return;
  // The light breathes while the station works.
  if (GameObject* light = glow.get()) {
    const float pulse = 1.0f + 0.18f * std::sin(Time::time() * 6.0f);
    light->transform().SetLocalScale(Vector3(pulse));
  }
}

std::string ElectricityCraftBuilding::GetExtraData() const {
  SaveData record;
  record.energy = energyUnits;
  // A 10-second craft saved after 4 seconds stores 6. On load that becomes the new endTime, and
  // the percentage starts again from 0.
  if (isCrafting) record.craftingItem = {craftingID, std::max(0.0f, endTime - craftProgress)};
  return json::Dump(json::ToValue(record));
}

void ElectricityCraftBuilding::LoadExtraData(const std::string& data) {
  ElectricityBase::LoadExtraData(data);  // the energy member, with its own checks
  Json j;
  if (data.empty() || !json::TryParse(data, j) || !j.is_object()) return;
  auto item = j.find("craftingItem");
  if (item == j.end() || !item->is_object()) return;
  auto id = item->find("craftId");
  if (id == item->end() || !id->is_number_integer()) {
    Log::Warning("Station " + Name + ": unreadable saved craft, idle");
    return;
  }
  // Kept in 64 bits until the range check is done, because narrowing first could turn a huge index
  // into a valid one.
  const int64_t craftId = id->get<int64_t>();
  if (craftId == -1) return;
  // An edited file or a shortened recipe list: the station stays idle rather than reaching
  // past its list.
  if (craftId < 0 || craftId >= static_cast<int64_t>(itemsToCraft.size())) {
    Log::Warning("Station " + Name + ": saved craft " + std::to_string(craftId) +
                 " is not in its recipe list, idle");
    return;
  }
  float time = 0;
  if (auto t = item->find("time"); t != item->end() && t->is_number()) {
    const double value = t->get<double>();
    // A negative limit counts as 0, as clamp needs ordered bounds. With a limit of 30, a saved 45
    // resumes with 30 seconds to go.
    const double max = std::max(0.0f, maxCraftTime);
    const double clamped = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, max);
    if (clamped != value) Log::Warning("Station " + Name + ": saved craft time clamped: " + t->dump());
    time = static_cast<float>(clamped);
  } else {
    Log::Warning("Station " + Name + ": saved craft without a time, finished at once");
  }
  StartCrafting(static_cast<int32_t>(craftId), time);
}

}  // namespace sv
