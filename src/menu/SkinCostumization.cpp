#include "menu/SkinCostumization.h"

#include "menu/MenuManager.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/Prefs.h"
#include "services/AdsManager.h"

namespace sv {

void SkinCostumization::Awake() { LoadData(); }

bool SkinCostumization::SetSlot(int slot, int colorID) {
  // A colour the list does not have must not index past it: the slot keeps what it wears.
  if (colorID < 0 || colorID >= static_cast<int>(colorMaterials.size())) {
    Log::Warning("Unknown skin colour: " + std::to_string(colorID));
    return false;
  }
  if (!characterRenderer) return true;
  auto materials = characterRenderer->sharedMaterials;
  if (materials.size() <= static_cast<size_t>(slot)) materials.resize(slot + 1);
  materials[slot] = colorMaterials[colorID];
  characterRenderer->SetSharedMaterials(std::move(materials));
  return true;
}

void SkinCostumization::EquipBodyColor(int colorID) {
  if (SetSlot(kBodySlot, colorID)) selectedBodyColor = colorID;
}

void SkinCostumization::EquipMaskColor(int colorID) {
  if (SetSlot(kMaskSlot, colorID)) selectedMaskColor = colorID;
}

void SkinCostumization::EquipSavedColors() {
  EquipBodyColor(skinData_.bodyColor);
  EquipMaskColor(skinData_.maskColor);
}

void SkinCostumization::SaveSkin() {
  // The ad may outlive this screen (the player leaves the menu while it runs).
  Ref<SkinCostumization> self(this);
  AdsManager::ShowRewarded([self] {
    if (!self) return;
    self->Reward();
  });
}

void SkinCostumization::Reward() {
  {
    skinData_.bodyColor = selectedBodyColor;
    skinData_.maskColor = selectedMaskColor;
    EquipSavedColors();
    SaveData();
    if (MenuManager::Instance) MenuManager::Instance->OpenUnit(0);
  }
}

void SkinCostumization::SaveData() {
  Prefs::SetString(kPrefsKey, ToJson(skinData_));
  Prefs::Save();
}

void SkinCostumization::LoadData() {
  skinData_ = {};
  selectedBodyColor = skinData_.bodyColor;
  selectedMaskColor = skinData_.maskColor;
  if (Prefs::HasKey(kPrefsKey)) {
    CharacterSkinData stored;
    const auto known = [this](int32_t c) {
      return c >= 0 && c < static_cast<int32_t>(colorMaterials.size());
    };
    if (FromJson(Prefs::GetString(kPrefsKey), stored)) {
      // A colour this build does not have (an older or hand-edited record) is worn and kept
      // as the default instead.
      if (known(stored.bodyColor)) skinData_.bodyColor = stored.bodyColor;
      if (known(stored.maskColor)) skinData_.maskColor = stored.maskColor;
    } else
      Log::Warning("Stored skin does not read, the default colours are worn");
  }
  EquipSavedColors();
}

}  // namespace sv
