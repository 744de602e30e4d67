/*
 * Surveys the ore around a drill, mines it in timed steps and hands the store over on arrival.
 * GetResources fills nearbyResources and inventoryData, which the lines, the panel and the mining
 * steps read. After initialization two routines run side by side: WaitForPlanet makes the final
 * survey once play has begun, and MiningLoop keeps calling TryMine, which starts a MiningStep and
 * pays for it. Steps add to minedItems, Collect empties it, and the extra data methods carry it
 * through a save.
 */
#include "buildings/DrillBuilding.h"

#include <algorithm>
#include <cmath>

#include "inventory/InventoryItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventorySlot.h"
#include "inventory/LootBox.h"
#include "inventory/OreResource.h"
#include "persistence/SaveData.h"
#include "planet/Planet.h"
#include "planet/PlanetGenerator.h"
#include "platform/effects/FeedbackPlayer.h"
#include "platform/loc/Localization.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Json.h"
#include "platform/time/Time.h"
#include "platform/ui/WorldLabel.h"
#include "services/AudioManager.h"

namespace sv {
namespace {

constexpr float kHeadTurnDegreesPerSecond = 240.0f;

// A volume switched off (a broken deposit's trigger) is out of the physics world, so its
// reach is measured from its shape: the distance to its bounding ball.
float ReachOfSwitchedOff(const Collider& c, const Vector3& point) {
  const Collider::Shape s = c.shape();
  const Vector3 scale = glm::abs(c.transform().lossyScale());
  // The largest axis scale keeps the ball around the whole shape. A sphere of radius 1 at scale 2,
  // with its centre 5 away, is 3 away; a point inside gives 0. Other kinds keep radius 0 and are
  // measured to their centre.
  const float k = std::max({scale.x, scale.y, scale.z});
  float radius = 0;
  switch (s.kind) {
    case Collider::Kind::Sphere: radius = s.radius; break;
    case Collider::Kind::Box: radius = glm::length(s.size) * 0.5f; break;
    case Collider::Kind::Capsule: radius = std::max(s.radius, s.height * 0.5f); break;
    default: break;
  }
  return std::max(0.0f, glm::distance(point, c.transform().TransformPoint(c.center)) - radius * k);
}

// Merges into the first stack of the same item, so a list built through here keeps one stack per
// kind, in order of first arrival.
void AddTo(std::vector<InventoryItemData>& list, const InventoryItemData& stack) {
  for (InventoryItemData& have : list)
    if (have.HoldsSameItem(stack)) {
      have.AddCount(stack.Count);
      return;
    }
  list.push_back(stack);
}

int32_t Total(const std::vector<InventoryItemData>& list) {
  // Summed in 64 bits and then capped, so large stacks cannot wrap to a negative total.
  int64_t sum = 0;
  for (const InventoryItemData& s : list) sum += s.Count;
  return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

}  // namespace

int32_t DrillBuilding::StoredCount() const { return Total(minedItems); }

void DrillBuilding::GetResources() {
  const Vector3 at = transform().position();
  std::vector<Ref<OreResource>> reach;
  for (Collider* c : Physics::OverlapSphere(at, drillRadius, drillLayerMask, true))
    if (auto* ore = c->gameObject().GetComponent<OreResource>()) reach.emplace_back(ore);
  // Broken deposits count like whole ones, though their trigger is off while they are.
  for (OreResource* ore : OreResource::All()) {
    const GameObject& go = ore->gameObject();
    if (go.IsDestroyPending() || !go.activeInHierarchy()) continue;
    Collider* trigger = ore->trigger.get();
    // An enabled trigger is left to the overlap query above, so adding it here would count its
    // deposit twice. The trigger must also sit on the deposit's own object.
    if (!trigger || trigger->enabled() || &trigger->gameObject() != &ore->gameObject()) continue;
    // The switched-off path has to apply the layer mask itself: a deposit on layer 3 passes when
    // bit 3 is set.
    if (!((drillLayerMask >> ore->gameObject().layer) & 1)) continue;
    if (ReachOfSwitchedOff(*trigger, at) <= drillRadius) reach.emplace_back(ore);
  }
  inventoryData.clear();
  // A deposit listed twice in reach adds its yield twice, and deposits of the same ore share one
  // stack, so a richer reach means larger loads.
  for (const Ref<OreResource>& ore : reach)
    if (ore->itemToCollect.Data && ore->itemToCollect.Count > 0) AddTo(inventoryData, ore->itemToCollect);
  nearbyResources = std::move(reach);
}

void DrillBuilding::ShowRecources() {
  WorldLabel* label = resourcesLabel.get();
  if (!label) return;
  std::string text;
  if (!inventoryData.empty()) {
    text = Localization::Get("gp_drill_reach");
    for (const InventoryItemData& s : inventoryData) text += "\n" + InventorySlot::SlotText(s.Data, s.Count);
  }
  if (!minedItems.empty()) {
    if (!text.empty()) text += "\n";
    text += Localization::Get("gp_drill_store") + " " + std::to_string(StoredCount()) + "/" +
            std::to_string(storage);
    for (const InventoryItemData& s : minedItems) text += "\n" + InventorySlot::SlotText(s.Data, s.Count);
  }
  label->text = text;
}

void DrillBuilding::DrawLinesToResources() {
  if (nearbyResources.empty()) return;
  const LineRenderer* model = lineTemplate.get();
  for (const Ref<OreResource>& ore : nearbyResources) {
    if (!ore) continue;
    // Created inactive and switched on after its fields are set, so a half-configured line is not
    // shown.
    GameObject* go = GameObject::Create("LineTo_" + ore->gameObject().name, &transform(), false);
    auto* line = go->AddComponent<LineRenderer>();
    if (model) {
      go->layer = model->gameObject().layer;
      line->sharedMaterials = model->sharedMaterials;
      line->startColor = model->startColor;
      line->endColor = model->endColor;
      line->startWidth = model->startWidth;
      line->endWidth = model->endWidth;
    }
    line->useWorldSpace = true;
    // Both ends are fixed in world space, so the lines do not follow a moved preview and must be
    // drawn anew for each position.
    line->SetPositions({ore->transform().position(), transform().position()});
    go->SetActive(true);
    resourceLines.emplace_back(line);
  }
}

void DrillBuilding::HideWires() {
  for (Ref<LineRenderer>& line : resourceLines)
    if (line) {
      // Destruction waits until the end of the frame; switching off first keeps old lines from
      // showing beside newly drawn ones.
      line->gameObject().SetActive(false);
      Destroy(&line->gameObject());
    }
  resourceLines.clear();
}

void DrillBuilding::OnPreviewed() {
  Log::Info("OnPreviewed");
  if (GameObject* sphere = previewSphere.get()) sphere->SetActive(true);
  // Old lines go before the survey and the drawing, since DrawLinesToResources appends to
  // resourceLines; the panel comes last because it reads the new yield list.
  HideWires();
  GetResources();
  DrawLinesToResources();
  ShowRecources();
}

void DrillBuilding::OnInitializedElectricityBase() {
  Log::Info("OnInitialized");
  if (planetWait_) StopCoroutine(planetWait_);
  planetWait_ = StartCoroutine(WaitForPlanet());
  // Mining need not wait for the survey: TryMine refuses while the yield list is empty and the
  // loop simply tries again.
  StartCoroutine(MiningLoop());
}

Routine DrillBuilding::WaitForPlanet() {
  while (true) {
    const Planet* planet = currentPlanet.get();
    const PlanetGenerator* generator = planet ? planet->GetGenerator() : nullptr;
    // A restored drill starts while the world is still loading, with the clock stopped:
    // its deposits are surveyed once play begins, where they stand then.
    const bool planetDone = !generator || generator->LoadingValue >= 1.0f;
    if (planetDone && Time::timeScale() > 0) break;
    co_await NextFrame{};
  }
  co_await NextFrame{};
  built = true;
  if (GameObject* sphere = previewSphere.get()) sphere->SetActive(false);
  HideWires();
  GetResources();
  ShowRecources();
}

Routine DrillBuilding::MiningLoop() {
  while (true) {
    const bool started = TryMine();
    // After a start the next try comes when the step is over: with the default values 25 + 2 = 27
    // seconds. A refused try is repeated after 2 seconds.
    co_await Seconds{started ? miningTime + kRetrySeconds : kRetrySeconds};
  }
}

bool DrillBuilding::TryMine() {
  if (IsMining()) return false;
  const int32_t roomBase = StoredCount();
  // energyPerMinedItem is the threshold for starting, while the price paid below is
  // kEnergyPerStep, so changing the first does not change the cost.
  if (GetEnergyCount() < energyPerMinedItem || roomBase >= storage || inventoryData.empty())
    return false;
  mineProcess_ = StartCoroutine(MiningStep(roomBase));
  PayEnergy(kEnergyPerStep);
  return true;
}

Routine DrillBuilding::MiningStep(int32_t roomBase) {
  if (FeedbackPlayer* anim = mineAnimation.get()) anim->Play();
  co_await Seconds{miningTime};
  // Tested again after the wait, because a new survey may have replaced the list meanwhile.
  if (!inventoryData.empty()) {
    const int pick = Random::Shared().Range(0, static_cast<int>(inventoryData.size()));
    // Each kind has the same chance whatever its count, and the chosen kind's whole stack is the
    // load. The clamp keeps the index valid even at the upper bound.
    InventoryItemData load = inventoryData[std::clamp(pick, 0, static_cast<int>(inventoryData.size()) - 1)];
    // Clamped against the level the step saw when it started.
    const int32_t excess = roomBase + load.Count - storage;
    if (excess > 0) load.SubCount(excess);
    if (load.Count > 0) AddTo(minedItems, load);
  }
  ShowRecources();
  if (FeedbackPlayer* anim = mineAnimation.get()) anim->Stop();
}

void DrillBuilding::Collect() {
  // The loops below run over a copy, so a change to minedItems while the inventory takes the items
  // cannot disturb them.
  const std::vector<InventoryItemData> collected = minedItems;
  if (InventoryManager* inventory = InventoryManager::Instance)
    for (const InventoryItemData& stack : collected) inventory->AddItem(stack, true);
  // An empty store ends here, so walking to an idle drill causes no burst and no sound.
  if (collected.empty()) return;
  if (ParticleSystem* burst = lootParticle.get()) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    if (LootBox::iconSprite())
      for (const InventoryItemData& stack : collected)
        if (auto sprite = LootBox::iconSprite()(stack.Data)) sprites.push_back(sprite);
    burst->SetSprites(sprites);
    burst->Play();
  }
  AudioManager::PlaySound(Sounds::opendrop);
  minedItems.clear();
  ShowRecources();
}

std::string DrillBuilding::GetExtraData() const {
  Json j = Json::object();
  // The base class's payload is read back into the object first, so its fields and the store share
  // one record.
  json::TryParse(ElectricityBase::GetExtraData(), j);
  Json stored = Json::array();
  for (const InventoryItemData& stack : minedItems) stored.push_back(json::ToValue(stack.GetSaveData()));
  j["minedItems"] = std::move(stored);
  return json::Dump(j);
}

void DrillBuilding::LoadExtraData(const std::string& data) {
  ElectricityBase::LoadExtraData(data);
  // Cleared before parsing, so empty or unreadable data leaves an empty store and not the previous
  // one.
  minedItems.clear();
  Json j;
  if (data.empty() || !json::TryParse(data, j) || !j.is_object()) return;
  auto stored = j.find("minedItems");
  if (stored == j.end()) return;  // saved before the store was kept
  if (!stored->is_array()) {
    Log::Warning("Drill store of " + Name + " is not a list, read as empty");
    return;
  }
  // Never more than the store holds, whatever the file says.
  int32_t room = std::max(0, storage);
  for (const Json& record : *stored) {
    StackSaveData stack;
    if (!record.is_object() || !json::Read(record, stack) || stack.count <= 0) continue;
    InventoryItem* item = ItemCatalogue::GetItemByID(stack.itemID);
    if (!item) {
      Log::Warning("Unknown item in the drill store of " + Name + ": " + stack.itemID);
      continue;
    }
    // With storage 30, records of 20 and 15 load as 20 and 10, and the next valid one ends the
    // loop. Skipped records use up no room.
    const int32_t count = std::min(stack.count, room);
    if (count <= 0) break;
    AddTo(minedItems, InventoryItemData(item, count));
    room -= count;
  }
  ShowRecources();
}

std::function<void()> DrillBuilding::OnDestinatedEvent() {
  // The walk may outlast the drill, so the action holds a Ref and checks it on arrival. It also
  // does nothing for a drill that is not initialized, such as a preview.
  Ref<DrillBuilding> self(this);
  return [self] {
    if (DrillBuilding* drill = self.get(); drill && drill->isInitialized) drill->Collect();
  };
}

void DrillBuilding::OnUpdate() {
  if (!IsMining()) return;
  if (GameObject* h = head.get()) {
    Transform& t = h->transform();
    // Scaling by the frame time keeps the speed even: a frame of 1/60 s turns the head 4 degrees
    // about its own y axis.
    t.SetLocalRotation(t.localRotation() * Quat::Euler(0, kHeadTurnDegreesPerSecond * Time::deltaTime(), 0));
  }
}

}  // namespace sv
