/*
 * Runs the crafting menu for one station at a time. OpenCraftingMenu stores the station and its
 * recipes, then selects the mode; OnSelectMode builds the carousel, whose selection event leads
 * through OnSelectedBuilding to UpdateReceipt and the cost list. CraftItem pays and hands the
 * station a recipe index, after which Update polls the station, swaps the cost list for the
 * progress bar and rebuilds the menu when the work ends. The ad offer runs beside this on
 * instantCraftingTime, which Update counts down whether or not the mode is enabled.
 */
#include "inventory/CraftInput.h"

#include "guidance/Toast.h"
#include "input/BaseInputMode.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemIcon.h"
#include "platform/effects/FeedbackPlayer.h"
#include "platform/loc/Localization.h"
#include "platform/scene/ClassInstance.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"
#include "widgets/UISlot.h"

namespace sv {
namespace {

// Skips objects already in the wanted state, since Update asks for the same states frame after
// frame.
void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* go = object.get(); go && go->activeSelf() != active) go->SetActive(active);
}

// Old slots leave their row now, not at the end of the frame, so the carousel and the layout
// count only the new ones.
void Discard(GameObject* object) {
  if (!object) return;
  object->SetActive(false);
  object->transform().SetParent(nullptr);
  Destroy(object);
}

// Gives null for an empty prefab or an instance without a T, so callers have to test the result.
template <class T>
T* Make(const Prefab& prefab, const Ref<GameObject>& parent) {
  if (!prefab) return nullptr;
  GameObject* object = Instantiate(prefab, parent ? &parent->transform() : nullptr);
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

ICraftStation* CraftInput::Station() const {
  // A cross-cast from the component to its station interface; dynamic_cast passes null through, so
  // a station that is gone comes out as null.
  return dynamic_cast<ICraftStation*>(selectedBuilding.get());
}

void CraftInput::OpenCraftingMenu(ICraftStation& building) {
  CraftInput* menu = Instance;
  if (!menu) return;
  // Both are set before the mode is selected because OnSelectMode builds the slots from them.
  menu->selectedBuilding.Reset(&building.StationComponent());
  menu->itemsToCraft = building.GetRecipes();
  BaseInputMode::SelectMode(menu);
}

int CraftInput::MinutesLeft(float seconds) {
  // Written as a negated test so that NaN gives 0 too. Otherwise the odd seconds are dropped:
  // 119.9 gives 1, 59 gives 0.
  if (!(seconds > 0)) return 0;
  return static_cast<int>(seconds) / 60;
}

void CraftInput::Awake() {
  ClaimNewestInstance(Instance, this);
  InputMode::Awake();
}

void CraftInput::OnEnable() {
  Instance = this;
  if (scrollSnap) {
    // Remembered apart from scrollSnap, so OnDisable unsubscribes from the carousel that issued
    // the token even if the public field has changed by then.
    subscribedSnap_ = scrollSnap;
    selectionToken_ = scrollSnap->OnSelectedID.Subscribe([this](int id) { OnSelectedBuilding(id); });
  }
  languageToken_ = Localization::LanguageChanged.Subscribe([this](const std::string&) {
    RefreshOfferText();
  });
  RefreshOfferText();
}

void CraftInput::OnDisable() {
  if (subscribedSnap_ && selectionToken_) subscribedSnap_->OnSelectedID.Unsubscribe(selectionToken_);
  subscribedSnap_.Reset();
  selectionToken_ = 0;
  if (languageToken_) Localization::LanguageChanged.Unsubscribe(languageToken_);
  languageToken_ = 0;
}

void CraftInput::OnDestroy() { ReleaseInstance(Instance, this); }

// The offer reads 600 / 60 = 10 minutes. The text is composed here, so a language change has to
// run this again.
void CraftInput::RefreshOfferText() {
  if (Text* text = buyInstantCraftingText.get())
    text->text = Localization::Format(Localization::Get("instbuy"),
                                      static_cast<int>(instantCraftingTimeConst) / 60);
}

void CraftInput::ClearSlots() {
  for (Ref<InventorySlot>& slot : slots)
    if (slot) Discard(&slot->gameObject());
  slots.clear();
}

void CraftInput::ClearReceipt() {
  for (Ref<GameObject>& item : receiptItems) Discard(item.get());
  receiptItems.clear();
  // Without an energy slot RefreshEnergyLine does nothing, so a recipe that costs no energy gets
  // no line.
  energySlot_.Reset();
  energyCost_ = 0;
}

void CraftInput::OnSelectMode() {
  ClearSlots();
  for (const auto& recipe : itemsToCraft) {
    InventorySlot* slot = Make<InventorySlot>(slotTemplate, content);
    if (!slot) continue;
    slot->LoadItem(recipe);
    slots.emplace_back(slot);
  }
  ICraftStation* station = Station();
  int32_t id = station ? station->GetCraftID() : 0;
  // A station restored with a recipe the list no longer has opens on the first.
  if (id < 0 || id >= static_cast<int32_t>(itemsToCraft.size())) id = 0;
  selectedID = id;
  if (ScrollSnap* snap = scrollSnap.get()) {
    snap->CacheSlots();
    snap->SelectItem(id);  // reports at once (OnSelectedBuilding)
  }
  UpdateReceipt(selectedID);
  ShowOffer();
}

void CraftInput::ShowOffer() {
  SetActive(buyInstantCrafting, AdsManager::CanShowRewarded() && !IsInstantCrafting());
  SetActive(isInstantCrafting, IsInstantCrafting());
}

void CraftInput::OnSelectedBuilding(int id) {
  selectedID = id;
  AudioManager::PlaySound(Sounds::click);
  UpdateReceipt(id);
}

void CraftInput::UpdateReceipt(int id) {
  ICraftStation* station = Station();
  // During a craft the cost list is hidden and left as it is; Update calls OnSelectMode once the
  // craft ends, which fills it afresh.
  if (station && station->IsCraftingProcess()) return;
  ClearReceipt();
  // Checked after the clearing, so an invalid index or a null recipe leaves an empty list, not the
  // previous recipe's.
  if (id < 0 || id >= static_cast<int>(itemsToCraft.size()) || !itemsToCraft[id]) return;
  const InventoryItemCraftData& recipe = *itemsToCraft[id];
  InventoryManager* inventory = InventoryManager::Instance;
  for (const InventoryItemData& need : recipe.receipt) {
    InventorySlot* slot = Make<InventorySlot>(receiptSlotTemplate, receiptListContent);
    if (!slot) continue;
    const InventoryItemData* held = inventory ? inventory->GetItem(need.Data) : nullptr;
    // No stack counts as 0; with 3 held and 5 needed the line ends in [3/5].
    const int have = held ? held->Count : 0;
    const std::string name = need.Data ? need.Data->GetLocalizedName() : std::string();
    slot->LoadSlot(ItemIcon::Of(need.Data),
                   name + " [" + std::to_string(have) + "/" + std::to_string(need.Count) + "]");
    slot->BindItem(need.Data);
    receiptItems.emplace_back(&slot->gameObject());
  }
  if (recipe.EnergyCost > 0) {
    if (UISlot* slot = Make<UISlot>(energySlotTemplate, receiptListContent)) {
      energySlot_.Reset(slot);
      energyCost_ = recipe.EnergyCost;
      receiptItems.emplace_back(&slot->gameObject());
      RefreshEnergyLine();
    }
  }
}

// The energy line reads the open station's batteries, not another label's text: a label
// written later in the frame would show the station opened before.
void CraftInput::RefreshEnergyLine() {
  UISlot* slot = energySlot_.get();
  if (!slot) return;
  ICraftStation* station = Station();
  const int energy = station ? station->StationEnergy() : 0;
  slot->LoadSlot(Picture{0, Color::clear()}, Localization::Get("energy") + " [" + std::to_string(energy) +
                                                 "/" + std::to_string(energyCost_) + "]");
}

// The order decides which reason wins: with ingredients short at a busy station the answer is
// MissingItems. Later tests also rely on the earlier ones, which establish the station and the
// recipe they dereference.
CraftInput::Refusal CraftInput::CanCraft() const {
  ICraftStation* station = Station();
  if (!station) return Refusal::NoStation;
  if (selectedID < 0 || selectedID >= static_cast<int32_t>(itemsToCraft.size()) ||
      !itemsToCraft[selectedID])
    return Refusal::NoRecipe;
  const InventoryItemCraftData& recipe = *itemsToCraft[selectedID];
  InventoryManager* inventory = InventoryManager::Instance;
  if (!inventory || !inventory->CheckAvailability(recipe.receipt)) return Refusal::MissingItems;
  if (station->IsCraftingProcess()) return Refusal::Busy;
  if (station->StationEnergy() < recipe.EnergyCost) return Refusal::NoEnergy;
  return Refusal::Ok;
}

bool CraftInput::CraftItem() {
  if (CanCraft() != Refusal::Ok) {
    if (FeedbackPlayer* effect = notEnoughResources.get()) effect->Restart();
    AudioManager::PlaySound(Sounds::error);
    return false;
  }
  // Ok from CanCraft means that station, recipe and inventory all exist, so none is tested again
  // here.
  ICraftStation* station = Station();
  const InventoryItemCraftData& recipe = *itemsToCraft[selectedID];
  InventoryManager::Instance->SubResources(recipe.receipt);
  if (recipe.EnergyCost > 0) station->PayStationEnergy(recipe.EnergyCost);
  AudioManager::PlaySound(Sounds::craftSound);
  if (IsInstantCrafting()) {
    station->StartCrafting(selectedID, 0);
    Toast::ShowToast(Localization::Get("crafted"), kCraftedToastSeconds);
  } else {
    station->StartCrafting(selectedID, kCraftSeconds);
  }
  return true;
}

void CraftInput::InstantCraftingGetAd() {
  // A Ref, not a bare this, because the menu may be destroyed before the reward arrives.
  Ref<CraftInput> self(this);
  AdsManager::ShowRewarded([self] {
    if (CraftInput* menu = self.get()) menu->InstantCraftingRewarded();
  });
}

void CraftInput::InstantCraftingRewarded() {
  // Sets the time and does not add to it: a reward with 200 seconds left brings it to 600, not
  // 800.
  instantCraftingTime = instantCraftingTimeConst;
  SetActive(buyInstantCrafting, false);
  SetActive(isInstantCrafting, true);
}

void CraftInput::Update() {
  if (ModeEnabled()) {
    ICraftStation* station = Station();
    const int energy = station ? station->StationEnergy() : 0;
    if (Text* text = energyCountText.get()) text->text = std::to_string(energy);
    const bool crafting = station && station->IsCraftingProcess();
    if (crafting) {
      SetActive(receiptList, false);
      SetActive(craftAnimation, true);
      if (Slider* bar = craftProgress.get()) bar->SetValueWithoutNotify(station->GetCraftProgress());
    } else {
      // The hidden list doubles as the sign that a craft was under way, so the rebuild happens
      // once when it ends.
      if (GameObject* list = receiptList.get(); list && !list->activeSelf()) {
        // A craft has just ended: the counts changed, so the menu is built again.
        list->SetActive(true);
        OnSelectMode();
      }
      SetActive(craftAnimation, false);
      RefreshEnergyLine();
    }
    if (ScrollSnap* snap = scrollSnap.get()) snap->SetInteractable(!crafting);
    if (Button* button = craftButton.get()) button->interactable = !crafting;
    if (!station) BaseInputMode::DeselectMode(this);  // demolished under the menu
  }
  // The last step may go below zero; IsInstantCrafting and MinutesLeft both treat that as over.
  if (instantCraftingTime > 0) {
    instantCraftingTime -= Time::deltaTime();
  } else if (AdsManager::CanShowRewarded()) {
    SetActive(buyInstantCrafting, true);
    SetActive(isInstantCrafting, false);
  }
  if (Text* text = isInstantCraftingText.get())
    text->text = Localization::Format(Localization::Get("instprcss"), MinutesLeft(instantCraftingTime));
}

}  // namespace sv
