/*
 * Mining runs as a cycle: ConnectPlayer starts the Collecting routine, which calls MineResource
 * once per interval until health runs out and ResourceBreak hides the object. The OnResourceBreak
 * hook then schedules ResourceRespawn, unless a subclass overrides it. isEnabled_ is false from
 * break to respawn, and ConnectPlayer refuses the player during that time.
 */
#include "inventory/Resource.h"

#include "platform/scene/GameObject.h"
#include "services/AudioManager.h"

namespace sv {

void Resource::Awake() {
  health = maxHealth;
  spawnable.Reset(GetComponent<Spawnable>());
  OnAwake();
}

// The player clears Instance when it goes, so a remembered player that is no longer the
// live one is never called.
IMiningPlayer* Resource::LivePlayer() const {
  return currentPlayer && currentPlayer == IMiningPlayer::Instance ? currentPlayer : nullptr;
}

void Resource::ApplyDef(const SpawnableDef& def) {
  maxHealth = def.maxHealth;
  health = maxHealth;
  // A name that matches no sound leaves the current breakSound in place.
  if (auto sound = SoundFromName(def.breakSound)) breakSound = *sound;
}

void Resource::OnClick() {
  if (IMiningPlayer::Instance) IMiningPlayer::Instance->SetDestinationResource(this);
}

std::function<void()> Resource::OnDestinatedEvent() {
  static const std::function<void()> nothing = [] {};
  return nothing;
}

Vector3 Resource::TargetPostion() const { return transform().position(); }
Vector3 Resource::TargetNormal() const { return transform().up(); }

Vector3 Resource::GetTargetPosition() const {
  const float offset = spawnable ? spawnable->SpawnOffset : 0.0f;
  // With a SpawnOffset of 1.0 the point lies 0.8 below the position along the normal; without a
  // Spawnable it lies 0.2 above it.
  return TargetPostion() - TargetNormal() * (offset - 0.2f);
}

float Resource::GetResourceFillAmount() const { return maxHealth > 0 ? health / maxHealth : 0.0f; }

void Resource::ConnectPlayer(IMiningPlayer* player) {
  if (!isEnabled_) return;
  currentPlayer = player;
  connected_ = true;
  // A repeated connect replaces the running routine; two at once would mine at double speed.
  StopCoroutine(collecting_);
  collecting_ = StartCoroutine(Collecting());
  OnConnectedPlayer(player);
}

void Resource::DisconnectPlayer() {
  connected_ = false;
  StopCoroutine(collecting_);
  collecting_ = {};
  OnDisconnectedPlayer(LivePlayer());
}

void Resource::OnDisable() {
  if (connected_) DisconnectPlayer();
}

Routine Resource::Collecting() {
  while (true) {
    // The wait comes first, so a connection shorter than one interval takes no health, and
    // reconnecting starts the interval over.
    co_await Seconds{kMineInterval};
    MineResource();
  }
}

void Resource::MineResource() {
  // Keeps an already broken resource from breaking again. Fractional health may end below zero:
  // 1.5 goes to 0.5, then -0.5, and breaks on the second step.
  if (health <= 0) return;
  health -= 1;
  OnMineResource();
  if (health <= 0) ResourceBreak();
}

void Resource::ResourceBreak() {
  isEnabled_ = false;
  if (breakParticle) breakParticle->Play();
  IMiningPlayer* player = IMiningPlayer::Instance;
  if (player && glm::distance(TargetPostion(), player->GetPosition()) < kBreakSoundDistance)
    AudioManager::PlaySound(breakSound);
  StopCoroutine(collecting_);
  collecting_ = {};
  if (model) model->SetActive(false);
  if (trigger) trigger->SetEnabled(false);
  DisconnectPlayer();
  // LivePlayer is asked again here because the disconnect hook has just run.
  if (IMiningPlayer* player = LivePlayer()) player->UnsetDestinationResource();
  OnResourceBreak();
}

void Resource::OnResourceBreak() {
  Invoke("ResourceRespawn", kRespawnDelay, [this] { ResourceRespawn(); });
}

void Resource::Burst(const Vector3& at) {
  if (ParticleSystem* burst = breakParticle.get()) {
    // Detached first, so the effect outlives the object destroyed below; a duration of 1 and a
    // lifetime of 2 keep it for 3.5 seconds.
    burst->transform().SetParent(nullptr);
    burst->transform().SetPosition(at);
    burst->Play();
    Destroy(&burst->gameObject(), burst->main.duration + burst->main.startLifetime + 0.5f);
  }
  Destroy(&gameObject());
}

void Resource::ResourceRespawn() {
  isEnabled_ = true;
  if (model) model->SetActive(true);
  if (trigger) trigger->SetEnabled(true);
  health = maxHealth;
}

}  // namespace sv
