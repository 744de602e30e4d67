/*
 * Points the player at deposits of an item and at named quest targets. A hint request clears the
 * old markers, marks matching deposits around the player, picks one message and starts a countdown
 * that finally removes the markers. The marker list and the list of marked colliders are filled
 * and cleared together. Navigation targets live apart from this: they outlast hints and end on
 * arrival, which is reported as a quest action.
 */
#include "guidance/hints/HintManager.h"

#include <algorithm>

#include "core/QuestActions.h"
#include "guidance/Dialog.h"
#include "guidance/Toast.h"
#include "guidance/hints/Hint.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventorySlot.h"
#include "inventory/OreResource.h"
#include "planet/PlanetManager.h"
#include "planet/Spawnable.h"
#include "platform/loc/Localization.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/ClassInstance.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/OffscreenMarker.h"
#include "player/Player.h"

namespace sv {

void HintManager::Awake() {
  ClaimNewestInstance(instance, this);
  // Inventory and recipe slots ask for hints without knowing who shows them.
  hintRequestToken_ =
      InventorySlot::HintRequested.Subscribe([](InventoryItem* item) { ShowHint(item); });
}

void HintManager::OnDestroy() {
  InventorySlot::HintRequested.Unsubscribe(hintRequestToken_);
  ReleaseInstance(instance, this);
}

void HintManager::ShowHint(const InventoryItem* item) {
  if (instance) instance->Show(item, kHintSeconds);
}

void HintManager::ShowHitPermanent(const InventoryItem* item) {
  Show(item, kPermanentSeconds);
}

void HintManager::Show(const InventoryItem* item, float seconds) {
  // Must run before marking: colliders still listed as marked would be skipped, and the count in
  // the toast would include old markers.
  RemoveHints();
  if (!item) return;
  MarkDeposits(item);

  const CraftBuilding* station = nullptr;
  // The first building that makes the item wins, and its dialog takes precedence over the toast
  // even when deposits were marked.
  for (const CraftBuilding& b : craftBuildings)
    if (std::find(b.products.begin(), b.products.end(), item) != b.products.end()) {
      station = &b;
      break;
    }
  const bool permanent = seconds > kHintSeconds;
  if (station) {
    Dialog::ShowDialog(Localization::Format(Localization::Get("cancrftin"),
                                            item->GetLocalizedName(),
                                            Localization::Get(station->Name)));
  } else if (!hints.empty()) {
    Toast::ShowToast(Localization::Format(Localization::Get("fndnearby"), hints.size()), 2.0f);
  } else if (!permanent) {
    // A quest's permanent hint keeps looking (the first ore may not have come up yet):
    // "nothing found" would only mislead.
    Toast::ShowToast(Localization::Get("notfnd"), 2.0f);
  }

  // A countdown left over from the previous hint would remove the new markers too early.
  if (countdown_) StopCoroutine(countdown_);
  countdown_ = StartCoroutine(Countdown(permanent ? item : nullptr, seconds));
}

// Safe to repeat while a hint runs: colliders already marked are passed over, and the result
// counts only the markers added by this call.
int HintManager::MarkDeposits(const InventoryItem* item) {
  if (!Player::Instance) return 0;
  int made = 0;
  for (Collider* collider :
       Physics::OverlapSphere(Player::Instance->GetPosition(), kSearchRadius)) {
    auto* ore = collider ? collider->GetComponentInParent<OreResource>() : nullptr;
    if (!ore || ore->itemToCollect.Data != item) continue;
    if (std::find(marked_.begin(), marked_.end(), collider) != marked_.end()) continue;
    GameObject* point = ore->HintTransform.get();
    Transform* at = point ? &point->transform() : &ore->transform();
    GameObject* marker = Instantiate(hintTemplate, at->position(), Quat::identity(), at);
    // The collider is not recorded when no marker could be made, so a later rescan tries it again.
    if (!marker) continue;
    if (auto* hint = marker->GetComponent<Hint>()) {
      hint->Load(item);
      hint->deposit.Reset(ore);
    }
    hints.emplace_back(marker);
    marked_.emplace_back(collider);
    ++made;
  }
  return made;
}

// The item is held as a plain pointer across the waits, so it must outlive the countdown. A null
// item means a single wait without rescans.
Routine HintManager::Countdown(const InventoryItem* rescanFor, float seconds) {
  if (rescanFor) {
    // Deposits that came up or came within reach since are marked as they do.
    for (float left = seconds; left > 0; left -= kRescanSeconds) {
      // The last wait is cut to the time left: 12 seconds with a rescan step of 5 would wait 5, 5
      // and 2. Each rescan searches around the player's position at that moment.
      co_await Seconds{std::min(left, kRescanSeconds)};
      MarkDeposits(rescanFor);
    }
  } else {
    co_await Seconds{seconds};
  }
  countdown_ = {};
  RemoveHints();
}

void HintManager::RemoveHints() {
  for (Ref<GameObject>& h : hints)
    if (GameObject* g = h.get()) Destroy(g);
  hints.clear();
  marked_.clear();
}

// A name that matches nothing spawned at this moment is not remembered; the caller has to ask
// again later.
void HintManager::AddNavigationTo(const std::string& name) {
  GameObject* target = PlanetManager::Instance
                           ? PlanetManager::Instance->FindSpawnedObjectByContains(name)
                           : nullptr;
  auto* marker = target ? target->GetComponentInChildren<OffscreenMarker>(true) : nullptr;
  if (!marker) return;
  for (const Ref<OffscreenMarker>& m : navigationTargets)
    if (m.get() == marker) return;  // asked twice (a reload of the same quest): one marker
  marker->SetEnabled(true);
  navigationTargets.emplace_back(marker);
}

void HintManager::Update() {
  if (navigationTargets.empty() || !Player::Instance) return;
  const Vector3 player = Player::Instance->GetPosition();
  // Copied: the report may take a quest that adds a target.
  const std::vector<Ref<OffscreenMarker>> targets = navigationTargets;
  for (const Ref<OffscreenMarker>& ref : targets) {
    OffscreenMarker* marker = ref.get();
    // A target that vanished is dropped without reporting an arrival.
    if (!marker) {
      std::erase(navigationTargets, ref);
      continue;
    }
    if (glm::distance(marker->transform().position(), player) > kArrivalDistance) continue;
    // Removed and switched off before the report, so a quest taken during it can add and light the
    // same marker again without this pass undoing it.
    std::erase(navigationTargets, ref);
    marker->SetEnabled(false);
    const auto* spawnable = marker->GetComponentInParent<Spawnable>();
    // An ID of "well" reports "locatewell"; a marker with no Spawnable above it reports plain
    // "locate".
    QuestActions::AddActions(1, "locate" + (spawnable ? spawnable->ID : std::string()));
  }
}

}  // namespace sv
