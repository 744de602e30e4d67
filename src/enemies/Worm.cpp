/*
 * Steers the worm from frame to frame: Update hands over to MoveWorm, which eases a heading toward
 * destination, flies the head along it, pulls the other parts after it and calls Arrive once the
 * head is close. Arrive and a broken-off chase both take their next goal from PickPoint, while
 * followPlayer makes the goal track the astronaut instead. Bites and damage come in from outside
 * this loop; they meet it only through the shared health and cooldown fields.
 */
#include "enemies/Worm.h"

#include "planet/Planet.h"
#include "planet/PlanetManager.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "player/HealthManager.h"
#include "player/Player.h"
#include "services/AudioManager.h"

namespace sv {

void Worm::ApplyDef(const SpawnableDef& def) {
  OreResource::ApplyDef(def);
  speed = def.speed;
  turnSpeed = def.turnSpeed;
  distanceBetweenParts = def.distanceBetweenParts;
}

// Null as soon as the worm or its object is due for destruction, so nobody is handed the head of a
// worm that is going away.
Transform* Worm::GetTransform() {
  if (IsDestroyPending() || gameObject().IsDestroyPending() || wormParts.empty()) return nullptr;
  return wormParts.front();
}

Vector3 Worm::TargetPostion() const {
  const Transform* head = wormParts.empty() ? nullptr : wormParts.front();
  return head ? head->position() : transform().position();
}

void Worm::Start() {
  if (wormParts.size() < 2) Log::Error("Нужно хотя бы две части для червя!");
  currentPlanet = PlanetManager::GetNearPlanet(TargetPostion());
  PickPoint(false);
}

void Worm::PickPoint(bool onArrival) {
  if (!currentPlanet) return;
  Vector3 p = currentPlanet->GetRandomLandHit();
  // After an arrival, a point within 0.00001 of the world origin counts as no ground found, and
  // the planet's centre stands in for it. The first pick from Start skips this test.
  if (onArrival && glm::dot(p, p) < 1e-10f) p = currentPlanet->transform().position();
  destination = p + kHover * currentPlanet->GetNormalFromPoint(p);
}

bool Worm::PlayerHere() const {
  const Player* player = Player::Instance;
  return player && !player->IsDeath() && !player->currentShip && currentPlanet &&
         player->GetCurrentPlanet() == currentPlanet;
}

void Worm::Update() {
  if (!IsEnabled()) return;
  MoveWorm();
}

void Worm::MoveWorm() {
  Transform* head = wormParts.empty() ? nullptr : wormParts.front();
  if (!head) return;
  const float dt = Time::deltaTime();
  if (followPlayer) {
    // The chase ends the moment the astronaut is out of reach: dead, in the ship, or gone
    // to another planet (the worm would follow it through space).
    if (PlayerHere()) {
      destination = Player::Instance->GetPosition();
    } else {
      followPlayer = false;
      PickPoint(true);
    }
  }

  const Vector3 toDestination = destination - head->position();
  const float length = glm::length(toDestination);
  // At the goal itself there is no direction; dividing by a zero length would put NaN into the
  // heading, which carries over from frame to frame and would never recover.
  const Vector3 d = length > 0.00001f ? toDestination / length : Vector3(0);
  // The heading closes a share dt of its gap each frame, so the worm turns in wide curves. It also
  // starts at zero and gathers pace: at dt 0.02 and speed 5, its first length is 0.02 and the head
  // moves only 0.002 units.
  directionToDestination += (d - directionToDestination) * Mathf::Clamp01(dt);
  head->SetPosition(head->position() + directionToDestination * speed * dt);
  if (glm::length(directionToDestination) > 0.00001f)
    head->SetRotation(
        Quat::Slerp(head->rotation(), Quat::LookRotation(directionToDestination), turnSpeed * dt));

  // Front to back, so each part measures its gap to a neighbour already moved this frame. A part
  // within distanceBetweenParts stays put, which keeps the chain from bunching up.
  for (size_t i = 1; i < wormParts.size(); ++i) {
    Transform* part = wormParts[i];
    Transform* ahead = wormParts[i - 1];
    if (!part || !ahead) continue;
    const Vector3 toAhead = ahead->position() - part->position();
    if (glm::length(toAhead) <= distanceBetweenParts) continue;
    part->SetPosition(Vec3::MoveTowards(part->position(), ahead->position(), speed * dt));
    part->SetRotation(Quat::Slerp(part->rotation(), Quat::LookRotation(toAhead), turnSpeed * dt));
  }

  // This holds during a chase too: coming within 1 unit of the astronaut ends it, unless Arrive
  // draws another one.
  if (glm::distance(head->position(), destination) < kArrival) Arrive();

  // Dirt where the head crosses the ground, one spray at a time.
  ParticleSystem* dirt = holeParticle.get();
  if (currentPlanet && dirt && !dirt->isPlaying()) {
    const Vector3 centre = currentPlanet->transform().position();
    const float radius = currentPlanet->GetRadius();
    const Vector3 fromCentre = head->position() - centre;
    const float height = glm::length(fromCentre);
    // Only the top unit of ground triggers the spray: with a radius of 50, a head between 49 and
    // 50 from the centre. The dirt is placed on the surface above the head, facing outward.
    if (height >= radius - 1.0f && height <= radius && height > 0.00001f) {
      const Vector3 out = fromCentre / height;
      dirt->transform().SetPositionAndRotation(centre + out * radius, Quat::LookRotation(out));
      dirt->Play();
      if (AudioSource* sound = holeSound.get()) sound->Play();
    }
  }
}

void Worm::Arrive() {
  followPlayer = false;
  // A chase leaves destination as it is; the next MoveWorm overwrites it with the astronaut's
  // position.
  if (Random::value() < kChaseChance && PlayerHere()) {
    followPlayer = true;
    return;
  }
  PickPoint(true);
}

void Worm::HitPlayer() {
  // One flag serves the whole worm, so several parts touching the astronaut at once still cost a
  // single bite.
  if (cooldown) return;
  StartCoroutine(Cooldown());
  AudioManager::PlaySound(Sounds::wormhit);
  if (HealthManager* h = HealthManager::Instance) h->SetHealth(h->health() - kBite);
}

Routine Worm::Cooldown() {
  cooldown = true;
  co_await Seconds{kBiteCooldown};
  cooldown = false;
}

void Worm::OnDamaged(float damage) {
  if (health <= 0) return;
  health -= damage;
  if (health <= 0) ResourceBreak();
}

void Worm::OnResourceBreak() {
  Burst(TargetPostion());
}

}  // namespace sv
