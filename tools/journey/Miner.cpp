#include "Miner.h"

#include <map>

#include "AutopilotRun.h"
#include "Fingers.h"
#include "WorldQuery.h"
#include "inventory/InventoryItem.h"
#include "inventory/OreResource.h"
#include "platform/scene/Find.h"
#include "player/Player.h"

namespace sv {
namespace {

// A deposit that a tap does not reach even from beside it (a tree's crown over it, a cliff
// in front) is left alone for a while for the next nearest one.
constexpr int kMissesBeforeGivingUp = 8;
constexpr double kGiveUpSeconds = 120.0;
constexpr float kBesideIt = 3.5f;

struct Misses {
  int count = 0;
  double until = 0;  // game time (this process's) until which it is passed over
};

std::map<const OreResource*, Misses>& Missed() {
  static std::map<const OreResource*, Misses> missed;
  return missed;
}

bool PassedOver(const OreResource* ore) {
  auto it = Missed().find(ore);
  return it != Missed().end() && it->second.until > AutopilotRun::Get().gameSeconds;
}

}  // namespace

void Miner::Mine(const std::string& itemName) {
  if (Fingers::BackToPlanetView()) return;
  Player* player = Player::Instance;
  if (!player) return;
  if (auto* current = dynamic_cast<OreResource*>(player->destinationResource());
      current && current->IsEnabled() && current->GetItemToCollect().Data &&
      current->GetItemToCollect().Data->Name == itemName)
    return;  // on the way there, or mining it
  OreResource* best = nullptr;
  for (const bool skipMissed : {true, false}) {
    for (OreResource* ore : FindObjectsOfType<OreResource>()) {
      const InventoryItem* item = ore->GetItemToCollect().Data;
      if (!ore->IsEnabled() || !item || item->Name != itemName) continue;
      if (!WorldQuery::OnPlayersPlanet(ore->transform().position())) continue;
      if (skipMissed && PassedOver(ore)) continue;
      if (!best || WorldQuery::DistanceToPlayer(ore->transform().position()) <
                       WorldQuery::DistanceToPlayer(best->transform().position()))
        best = ore;
    }
    if (best) break;
  }
  Trace("autopilot mine %s: nearest %.1f away, mode planet view %d\n", itemName.c_str(),
        best ? WorldQuery::DistanceToPlayer(best->transform().position()) : -1.0f,
        Fingers::PlanetViewOn());
  if (!best) return;
  // Its foot, its middle, its top: whichever part shows clear of what stands over it.
  const Vector3 foot = best->GetTargetPosition(), middle = best->transform().position();
  const GameObject* top = best->HintTransform.get();
  const Vector3 crown = top ? top->transform().position() : middle;
  if (Fingers::TapAny<Resource>(best, {foot, middle, crown, (foot + crown) * 0.5f})) {
    Missed().erase(best);
    return;
  }
  if (WorldQuery::DistanceToPlayer(foot) < kBesideIt) {
    Misses& m = Missed()[best];
    if (++m.count >= kMissesBeforeGivingUp) {
      Trace("autopilot mine %s: no tap reaches it from beside it; the next one\n",
            itemName.c_str());
      m = {0, AutopilotRun::Get().gameSeconds + kGiveUpSeconds};
      return;
    }
  }
  Fingers::WalkToward(foot, &best->gameObject());
}

}  // namespace sv
