#pragma once

#include <vector>

#include "inventory/InventoryItemData.h"
#include "inventory/Resource.h"

namespace sv {

// An ore deposit: every mining step puts its item stack into the inventory, and while the
// player mines it a stream of ore particles flies to the astronaut with a looping sound.
class OreResource : public Resource {
 public:
  OreResource();
  ~OreResource() override;
  // Every deposit that exists, templates and inactive planets' ones included, in creation
  // order: what looks for deposits near a point (a drill's survey) walks these rather than
  // every scene object. Kept by construction, so no lifecycle hook a subclass replaces can
  // leave a dead entry behind.
  static const std::vector<OreResource*>& All();

  Ref<ParticleSystem> collectParticle;  // optional
  InventoryItemData itemToCollect;
  LoopSounds collectSound = LoopSounds::rock;
  // Where a hint's marker goes (the top of the deposit); the ore itself when unset.
  Ref<GameObject> HintTransform;

  const InventoryItemData& GetItemToCollect() const { return itemToCollect; }
  // Adds the yield (resolved in the item catalogue) and the collect sound.
  void ApplyDef(const SpawnableDef& def) override;

 protected:
  void OnAwake() override {}
  void OnConnectedPlayer(IMiningPlayer* player) override;
  void OnDisconnectedPlayer(IMiningPlayer* player) override;
  void OnMineResource() override;
  void OnResourceBreak() override;
};

}  // namespace sv
