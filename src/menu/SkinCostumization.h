#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/storage/Json.h"

namespace sv {

class Material;
class MeshRenderer;

// The astronaut's suit and visor colours. Choosing is a free preview; keeping the colours
// costs a rewarded ad. Stored under "skinData".
class SkinCostumization : public Component {
 public:
  enum class Color { white = 0, red, orange, yellow, green, cyan, blue, violet };
  static constexpr int kColorCount = 8;

  struct CharacterSkinData {
    int32_t bodyColor = 0;  // white
    int32_t maskColor = 2;  // orange
  };

  static constexpr const char* kPrefsKey = "skinData";
  static constexpr int kBodySlot = 1;
  static constexpr int kMaskSlot = 2;

  // Scene values. The renderer's slot 0 is left as it is.
  MeshRenderer* characterRenderer = nullptr;
  std::vector<std::shared_ptr<Material>> colorMaterials;  // indexed by Color

  int selectedBodyColor = 0;
  int selectedMaskColor = 2;

  const CharacterSkinData& SkinData() const { return skinData_; }

  void EquipBodyColor(int colorID);
  void EquipBodyColor(Color color) { EquipBodyColor(static_cast<int>(color)); }
  void EquipMaskColor(int colorID);
  void EquipMaskColor(Color color) { EquipMaskColor(static_cast<int>(color)); }
  void EquipSavedColors();
  void SaveSkin();
  void SaveData();
  void LoadData();

  void Awake() override;

 private:
  bool SetSlot(int slot, int colorID);
  void Reward();
  CharacterSkinData skinData_;
};

SV_JSON_RECORD(SkinCostumization::CharacterSkinData, bodyColor, maskColor)

}  // namespace sv
