/*
 * Drives an enemy that wanders its planet, chases the astronaut when close and throws lightning
 * bolts. Start launches MovingCycle, which pauses, picks a move through ChooseMove and holds off
 * while Chase keeps isFollow raised. ThrowBolt applies a strike's effect at once, preferring the
 * player, then a battery, then a spawnable, while coroutines draw the flicker afterwards.
 */
#include "enemies/RedSphereMove.h"

#include "planet/Planet.h"
#include "planet/PlanetGenerator.h"
#include "planet/PlanetManager.h"
#include "planet/Spawnable.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "player/HealthManager.h"
#include "player/Player.h"

namespace sv {

RedSphereMove::BatteryHooks& RedSphereMove::batteryHooks() {
  // One set of hooks serves all spheres. Either may be empty, so callers test a hook before using
  // it.
  static BatteryHooks hooks;
  return hooks;
}

void RedSphereMove::ApplyDef(const SpawnableDef& def) {
  Resource::ApplyDef(def);
  angryRadius = def.angryRadius;
  // A speed of zero in the definition keeps the agent's own. Start copies the agent's speed into
  // startSpeed, so a definition applied after that would not change the speed a chase scales from
  // and returns to.
  if (aiLerp && def.agentSpeed > 0) aiLerp->speed = def.agentSpeed;
}

void RedSphereMove::OnAwake() {
  if (!currentPlanet) currentPlanet = PlanetManager::GetNearPlanet(transform().position());
  // Placed with the world's orientation: stand up on the sphere.
  if (currentPlanet) {
    const Vector3 up = currentPlanet->GetNormalFromPoint(transform().position());
    // A normal shorter than half a unit, such as zero, gives no dependable direction, so the
    // rotation is then left alone.
    if (glm::length(up) > 0.5f) transform().SetRotation(Quat::FromToRotation({0, 1, 0}, up));
  }
  // Walk the graph of its own planet from the first frame.
  if (aiLerp && currentPlanet && currentPlanet->generator)
    aiLerp->graphIndex = currentPlanet->generator->planetID;
}

Transform* RedSphereMove::GetTransform() {
  // Pending destruction already counts as gone, although the object still exists at this moment.
  if (IsDestroyPending() || gameObject().IsDestroyPending()) return nullptr;
  return &transform();
}

bool RedSphereMove::Visible() const {
  const Renderer* mesh = mainMesh.get();
  return mesh && mesh->isVisible();
}

void RedSphereMove::Start() {
  if (aiLerp) startSpeed = aiLerp->speed;
  if (!currentPlanet) currentPlanet = PlanetManager::GetNearPlanet(transform().position());
  if (!ai) ai = aiLerp;
  // Its entrance: a bolt from above.
  const Vector3 at = transform().position();
  PlayLightingBolt(at + transform().up() * kBoltRange, at);
  StartCoroutine(MovingCycle());
}

Routine RedSphereMove::MovingCycle() {
  while (true) {
    // After the pause an unseen sphere keeps waiting, so it neither picks a move nor throws a bolt
    // until its mesh is visible.
    co_await Seconds{Random::Range(2.0f, 3.5f)};
    while (!Visible()) co_await NextFrame{};
    ChooseMove();
    while (isFollow) co_await NextFrame{};
  }
}

void RedSphereMove::ChooseMove() {
  const Player* player = Player::Instance;
  // A dead astronaut is not there to be chased.
  if (player && !player->IsDeath() &&
      glm::distance(player->GetPosition(), GetTargetPosition()) < angryRadius) {
    FollowPlayer(kChaseSeconds);
  } else if (ai && currentPlanet) {
    ai->SetDestination(currentPlanet->GetRandomLandHit());
  }
  // Thrown whichever move was chosen; a chase throws another when it ends.
  ThrowBolt();
}

void RedSphereMove::FollowPlayer(float forTime) {
  StartCoroutine(Chase(forTime));
}

Routine RedSphereMove::Chase(float forTime) {
  isFollow = true;
  // Scaled from startSpeed and not from the current speed, so chases never compound: 3 becomes 6,
  // then 3 again.
  if (aiLerp) aiLerp->speed = 2.0f * startSpeed;
  float timer = forTime;
  while (timer > 0) {
    // Set anew each frame because the astronaut moves. If the player instance goes away, no new
    // destination is given and the timer still runs out.
    if (ai && Player::Instance) ai->SetDestination(Player::Instance->GetPosition());
    co_await NextFrame{};
    timer -= Time::deltaTime();
  }
  if (aiLerp) aiLerp->speed = startSpeed;
  isFollow = false;
  ThrowBolt();
}

// Sorts the colliders in range by what they belong to. The search stops at the player, since
// ThrowBolt then ignores the other lists. A spawnable with several colliders is listed once for
// each, which raises its chance in the random pick.
RedSphereMove::BoltTargets RedSphereMove::FindBoltTargets() const {
  BoltTargets found;
  BatteryHooks& hooks = batteryHooks();
  for (Collider* c : Physics::OverlapSphere(transform().position(), kBoltRange)) {
    if (Spawnable* s = c->GetComponentInParent<Spawnable>()) found.candidates.push_back(s);
    if (Player* p = c->GetComponentInParent<Player>()) {
      found.player = p;
      break;
    }
    if (hooks.batteryOf)
      if (Component* battery = hooks.batteryOf(*c)) found.batteries.push_back(battery);
  }
  return found;
}

// Returns false, with nothing drawn or counted, when no target is in range.
bool RedSphereMove::ThrowBolt() {
  BoltTargets targets = FindBoltTargets();
  Vector3 end;
  if (targets.player) {
    if (HealthManager* h = HealthManager::Instance) h->SetHealth(h->health() - kBoltDamage);
    end = BodyCentre(targets.player->gameObject());
  } else if (!targets.batteries.empty()) {
    Component* battery =
        targets.batteries[Random::Range(0, static_cast<int>(targets.batteries.size()))];
    // A struck battery goes to the refill hook; the health change above is for the player alone.
    if (batteryHooks().refill) batteryHooks().refill(*battery);
    end = BodyCentre(battery->gameObject());
  } else if (!targets.candidates.empty()) {
    end = BodyCentre(
        targets.candidates[Random::Range(0, static_cast<int>(targets.candidates.size()))]
            ->gameObject());
  } else {
    return false;
  }
  ++boltsThrown_;
  // Seen to leave the floating body, not the point on the ground it stands over.
  PlayLightingBolt(mainMesh ? mainMesh->transform().position() : transform().position(), end);
  return true;
}

void RedSphereMove::PlayLightingBolt(const Vector3& start, const Vector3& end) {
  StartCoroutine(Bolt(start, end));
}

void RedSphereMove::ShapeBolt(const Vector3& start, const Vector3& end) {
  LineRenderer* bolt = line.get();
  if (!bolt) return;
  bolt->SetEnabled(true);
  bolt->SetPositionCount(kBoltPoints);
  bolt->SetPosition(0, start);
  bolt->SetPosition(kBoltPoints - 1, end);
  // The ends stay exact and inner points sit at tenths of the way plus jitter, so point 5 lies
  // near the middle. The fixed tenth spaces the points evenly only when kBoltPoints is 11.
  for (int i = 1; i < kBoltPoints - 1; ++i) {
    const Vector3 jitter((Random::value() - 0.5f) * 0.5f, (Random::value() - 0.5f) * 0.5f,
                         (Random::value() - 0.5f) * 0.5f);
    bolt->SetPosition(i, start + (end - start) * (i / 10.0f) + jitter);
  }
}

// Both points are taken by value because the coroutine outlives the call; references to the
// caller's locals would dangle after the first wait.
Routine RedSphereMove::Bolt(Vector3 start, Vector3 end) {
  for (int flicker = 0; flicker < 3; ++flicker) {
    // Each pass draws new jitter between the same ends, which makes the bolt flicker.
    ShapeBolt(start, end);
    co_await Seconds{kFlickerSeconds};
  }
  if (ParticleSystem* flash = hitParticle.get()) {
    flash->transform().SetPosition(end);
    flash->Play();
  }
  if (AudioSource* sound = hitSound.get()) sound->Play();
  if (LineRenderer* bolt = line.get()) bolt->SetEnabled(false);
}

void RedSphereMove::Update() {
  if (!Visible() || !aiLerp) return;
  const Vector3 velocity = aiLerp->velocity();
  // Closes part of the gap to the agent's velocity: a frame of 0.02 s closes a fifth of it. The
  // clamp keeps frames longer than 0.1 s from overshooting.
  smoothForward += (velocity - smoothForward) * Mathf::Clamp01(10.0f * Time::deltaTime());
  if (aiLerp->currentSpeed() > 0.1f && glm::length(smoothForward) > 0.00001f) {
    // Up runs from the planet's centre to the sphere; without a planet, the world origin serves as
    // the centre.
    Vector3 up = transform().position();
    if (currentPlanet) up -= currentPlanet->transform().position();
    transform().SetRotation(Quat::LookRotation(smoothForward, up));
  }
}

void RedSphereMove::OnConnectedPlayer(IMiningPlayer* player) {
  if (player) player->StartMineResource(nullptr);
}

void RedSphereMove::OnDamaged(float damage) {
  // Hits after the break are ignored: from health 5, two hits of 3 break it on the second, and a
  // third does nothing.
  if (health <= 0) return;
  health -= damage;
  if (health <= 0) ResourceBreak();
}

void RedSphereMove::OnResourceBreak() {
  Burst(transform().position());
}

}  // namespace sv
