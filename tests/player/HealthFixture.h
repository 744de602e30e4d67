/*
 * Extends the gameplay scene setup with ads, inventory and defence for tests of health, death and
 * respawn. The base SetUp calls BeforeScene, which ends by calling BeforeWorld, so a derived
 * test's parts, world and loading choice are in place before the scene is built. The helpers act
 * on the live manager singletons.
 */
#pragma once

#include "core/AppConfig.h"
#include "inventory/InventoryManager.h"
#include "platform/ads/AdNetwork.h"
#include "player/GameplayFixture.h"
#include "player/HealthManager.h"
#include "scenes/DefencePart.h"
#include "scenes/MiningPart.h"
#include "services/AdsManager.h"

namespace sv {

// The real gameplay scene with the inventory and defence parts, and an ad service whose ads
// are ready after half a second and watched to the end in four.
class HealthTest : public GameplayTest {
 protected:
  void BeforeScene() override {
    AdNetwork::Get().Reset();
    AppConfig c;
    // Set before AdsManager exists, so the manager starts with these short timings.
    c.adReadySeconds = 0.5f;
    c.adRewardedSeconds = 4.0f;
    AppConfig::Set(c);
    GameObject* services = GameObject::Create("services", nullptr, false);
    services->AddComponent<AdsManager>();
    services->SetActive(true);
    MiningPart::Register();
    DefencePart::Register();
    BeforeWorld();
  }
  void TearDown() override {
    AddGameplayScenePart(MiningPart::kName, nullptr);
    AddGameplayScenePart(DefencePart::kName, nullptr);
    AdNetwork::Get().Reset();
    GameplayTest::TearDown();
  }
  virtual void BeforeWorld() {}

  HealthManager& health() const { return *HealthManager::Instance; }
  InventoryManager& inventory() const { return *InventoryManager::Instance; }
  GameObject* deathScreen() const { return health().deathScreen.get(); }

  void Give(const char* itemName, int count) {
    inventory().AddItem(InventoryItemData(ItemCatalogue::GetItemByName(itemName), count), false);
  }
  // A missing stack counts as 0, so a single item halved away compares like any other stack.
  int Count(const char* itemName) const {
    InventoryItemData* stack = inventory().GetItem(ItemCatalogue::GetItemByName(itemName));
    return stack ? stack->Count : 0;
  }
  // The extra frame lets per-frame code see the death.
  void Kill() {
    health().SetHealth(0);
    RunFrames(1);
  }
};

}  // namespace sv
