/*
 * Holds the player's health and carries it through death and respawn. SetHealth is the way in for
 * changes: it shakes the camera, caps the value, starts death at zero and refreshes the bar and
 * text. Both respawns go through Player::RespawnAt, which clears the dead state and then calls
 * OnRespawned here to restore the health and hide the death screen.
 */
#include "player/HealthManager.h"

#include <cmath>

#include <fmt/format.h>

#include "input/ScreenManager.h"
#include "input/Shaker.h"
#include "inventory/InventoryManager.h"
#include "platform/scene/ClassInstance.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/EntityVisual.h"
#include "player/Player.h"
#include "services/AdsManager.h"

namespace sv {

void HealthManager::Awake() {
  ClaimNewestInstance(Instance, this);
  IPlayerHealth::Instance = this;
}

void HealthManager::OnDestroy() {
  ReleaseInstance(Instance, this);
  if (IPlayerHealth::Instance == this) IPlayerHealth::Instance = nullptr;
}

void HealthManager::PlayHealEffects() {
  if (ScreenManager::Instance) ScreenManager::Instance->PlayHealEffect();
  if (Player* player = Player::Instance; player && player->visual)
    player->visual->PlayHealAnimation();
}

void HealthManager::Start() {
  // Health set before the first frame is kept; otherwise the astronaut starts full.
  if (!set_) SetHealth(maxHealth_);
  Refresh();
}

bool HealthManager::PlayerDead() {
  return Player::Instance && Player::Instance->IsDeath();
}

void HealthManager::SetHealth(float value) {
  if (PlayerDead()) return;
  set_ = true;
  // Compared before health_ is overwritten, as the drop can only be seen against the old value.
  if (value < health_ && Shaker::Instance) Shaker::Instance->StartShake(kShakeSeconds, kShakePower);
  health_ = std::min(value, maxHealth_);
  if (health_ <= 0) {
    health_ = 0;
    Die();
  }
  Refresh();
}

void HealthManager::Die() {
  if (Player* player = Player::Instance) {
    // Death is handled once; a repeated call must not raise the screen again.
    if (player->IsDeath()) return;
    player->Death();
  }
  if (GameObject* screen = deathScreen.get()) screen->SetActive(true);
}

void HealthManager::OnRespawned() {
  // Written directly, not through SetHealth, which ignores changes while the player is dead and
  // could shake the camera.
  health_ = maxHealth_;
  set_ = true;
  if (GameObject* screen = deathScreen.get()) screen->SetActive(false);
  Refresh();
}

void HealthManager::Refresh() {
  // SetMaxHealth replaces zero or less with 1, so this never divides by zero.
  const float fraction = health_ / maxHealth_;
  if (Text* text = healthText.get()) {
    // Whole percents while the health is whole, tenths otherwise ("87.5%").
    const float percent = std::round(fraction * 1000.0f) / 10.0f;
    text->text = fmt::format("{}%", percent);
  }
  // Set without notifying, since the slider only mirrors the health here and its listeners should
  // not take this for user input.
  if (Slider* slider = healthSlider.get()) slider->SetValueWithoutNotify(fraction);
}

void HealthManager::RespawnFree() {
  Player* player = Player::Instance;
  if (!player || !player->IsDeath()) return;
  // Emptied first, so it holds this respawn's losses and not those of the last one as well.
  testData.clear();
  if (InventoryManager* inventory = InventoryManager::Instance) {
    // Each stack keeps the smaller half: 7 keeps 3, 1 keeps nothing.
    for (const auto& stack : inventory->InventoryData)
      if (stack && stack->Data) testData.emplace_back(stack->Data, stack->Count - stack->Count / 2);
    // Taken only after the loop has gathered every amount, so the inventory is not changed while
    // it is being walked. A stack of 7 loses 7 - 3 = 4.
    inventory->SubResources(testData);
  }
  player->RespawnAt(player->spawnPoint);
  AdsManager::ShowInterstitial();
}

void HealthManager::RespawnForAd() {
  if (!PlayerDead() || !AdsManager::CanShowRewarded()) return;
  AdsManager::ShowRewarded([] {
    // The player is looked up and checked again because the callback may run after the scene has
    // changed or another respawn has already happened.
    Player* player = Player::Instance;
    if (player && player->IsDeath()) player->RespawnAt(player->GetPosition());
  });
}

void HealthManager::Update() {
  GameObject* button = adButton.get();
  if (!button) return;
  const bool offer = PlayerDead() && AdsManager::CanShowRewarded();
  // Switched only when the answer changes, not on every frame.
  if (button->activeSelf() != offer) button->SetActive(offer);
}

}  // namespace sv
