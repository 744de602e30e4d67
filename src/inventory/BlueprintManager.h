#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Templates.h"
#include "widgets/Picture.h"

namespace sv {

class GameObject;
class Image;
class Text;

// Unlocks buildings: a building not yet in the building menu joins it (announced there as
// new) and the new-blueprint panel shows its icon and name with a chime. Unlocking one that
// is already there shows and plays nothing.
class BlueprintManager : public Component {
 public:
  static inline BlueprintManager* Instance = nullptr;

  // What the building menu answers; the gameplay scene fills them so the inventory need not
  // know the buildings.
  struct Hooks {
    std::function<Prefab(const std::string& name)> find;  // empty prefab: no such building
    std::function<bool(const Prefab&)> isAccessed;
    std::function<void(const Prefab&, bool notification)> addAccessed;
    std::function<Picture(const Prefab&)> icon;
    std::function<std::string(const Prefab&)> localizedName;
  };
  static Hooks& hooks();

  Ref<GameObject> blueprintGroup;
  Ref<Image> blueprintItemImage;
  Ref<Text> blueprintItemText;

  // False when nothing was unlocked (unknown or already unlocked).
  bool UnlockItem(const Prefab& building);
  bool UnlockItem(const std::string& buildingName);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace sv
