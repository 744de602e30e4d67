/*
 * Both UnlockItem overloads meet in the prefab one: a name is first resolved through a hook, then
 * the panel is filled and shown, and the building is recorded last.
 */
#include "inventory/BlueprintManager.h"

#include "platform/log/Log.h"
#include "platform/scene/ClassInstance.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"

namespace sv {

BlueprintManager::Hooks& BlueprintManager::hooks() {
  static Hooks h;
  return h;
}

void BlueprintManager::Awake() {
  ClaimNewestInstance(Instance, this);
}
void BlueprintManager::OnDestroy() {
  ReleaseInstance(Instance, this);
}

bool BlueprintManager::UnlockItem(const std::string& buildingName) {
  // An unfilled find hook is treated like an unknown name.
  const Prefab building = hooks().find ? hooks().find(buildingName) : Prefab();
  if (!building) {
    Log::Warning("Blueprint of an unknown building: " + buildingName);
    return false;
  }
  return UnlockItem(building);
}

bool BlueprintManager::UnlockItem(const Prefab& building) {
  const Hooks& h = hooks();
  // Nothing is unlocked without isAccessed and addAccessed; icon and localizedName are optional,
  // and without them the panel keeps its previous picture or text.
  if (!building || !h.isAccessed || !h.addAccessed || h.isAccessed(building)) return false;
  if (Image* image = blueprintItemImage.get(); image && h.icon) h.icon(building).ApplyTo(*image);
  if (Text* text = blueprintItemText.get(); text && h.localizedName)
    text->text = h.localizedName(building);
  if (GameObject* group = blueprintGroup.get()) group->SetActive(true);
  AudioManager::PlaySound(Sounds::blueprint);
  h.addAccessed(building, true);
  return true;
}

}  // namespace sv
