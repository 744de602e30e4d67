/*
 * Shows a temporary health bar over a damaged thing near the player. The list holds the time left
 * for each thing, and one coroutine per entry owns the bar object, counts the time down and eases
 * the fill. Further hits only add time to the entry, which the running coroutine picks up.
 */
#include "player/HealthDisplay.h"

#include "platform/scene/ClassInstance.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "player/HealthDisplayUnit.h"
#include "player/Player.h"

namespace sv {

void HealthDisplay::Awake() {
  ClaimNewestInstance(Instance, this);
  IHealthDisplay::Instance = this;
}

void HealthDisplay::OnDestroy() {
  ReleaseInstance(Instance, this);
  if (IHealthDisplay::Instance == this) IHealthDisplay::Instance = nullptr;
}

HealthDisplay::Entry* HealthDisplay::Find(const IDamageble* thing) {
  for (Entry& e : healthDisplaying_)
    if (e.thing == thing) return &e;
  return nullptr;
}

float HealthDisplay::SecondsLeft(const IDamageble* thing) const {
  for (const Entry& e : healthDisplaying_)
    if (e.thing == thing) return e.seconds;
  // Negative, so that no bar can be told from one whose time has just reached zero.
  return -1.0f;
}

void HealthDisplay::Remove(const IDamageble* thing) {
  // Entries whose thing died are dropped along with the one asked for.
  std::erase_if(healthDisplaying_,
                [thing](const Entry& e) { return !e.thing || e.thing == thing; });
}

void HealthDisplay::ShowHealth(IDamageble* thing, float seconds) {
  DamagebleRef ref(thing);
  Transform* at = ref ? ref->GetTransform() : nullptr;
  if (!at) return;
  const Player* player = Player::Instance;
  if (!player || glm::distance(at->position(), player->GetPosition()) > kRange) return;
  if (Entry* e = Find(thing)) {
    e->seconds += seconds;
    return;
  }
  // The entry must be in the list before the coroutine starts, since ShowBar ends as soon as it
  // finds none.
  healthDisplaying_.push_back({ref, seconds});
  StartCoroutine(ShowBar(ref));
}

Routine HealthDisplay::ShowBar(DamagebleRef thing) {
  // The address is kept for lookups because the reference itself may become null while the
  // coroutine waits.
  IDamageble* key = thing.get();
  Ref<GameObject> bar(Instantiate(barTemplate, thing->GetTransform()));
  if (GameObject* b = bar.get()) b->transform().SetLocalPosition({0, 0, 0});
  HealthDisplayUnit* unit = bar ? bar->GetComponent<HealthDisplayUnit>() : nullptr;
  Ref<HealthDisplayUnit> unitRef(unit);
  // The bar opens at the current fraction; only later changes are eased.
  if (unit && thing->GetMaxHealth() > 0)
    unit->SetFilled(thing->GetHealth() / thing->GetMaxHealth());
  while (true) {
    Entry* e = Find(key);
    if (!e || e->seconds <= 0) break;
    co_await NextFrame{};
    // Looked up again after the wait: other bars may have added or removed entries meanwhile,
    // which moves them in the vector and leaves the old pointer invalid.
    e = Find(key);
    if (!e || !thing || !thing->GetTransform()) break;
    e->seconds -= Time::deltaTime();
    if (HealthDisplayUnit* u = unitRef.get(); u && thing->GetMaxHealth() > 0) {
      // The fill closes part of the gap each frame: at 0.02 seconds a frame, 5 * 0.02 is a tenth
      // of it.
      const float target = thing->GetHealth() / thing->GetMaxHealth();
      u->SetFilled(u->GetFilled() +
                   (target - u->GetFilled()) * Mathf::Clamp01(5.0f * Time::deltaTime()));
    }
  }
  Remove(key);
  if (GameObject* b = bar.get()) Destroy(b);
}

}  // namespace sv
