/*
 * Gives a building a name that is shown on its label, kept in the extra data and edited through
 * the beacon mode. Quests, player and mode are reached only through the shared hooks, and a hook
 * left empty is skipped. Name changes go through SetBeaconName, except in CopyStateTo, which
 * writes the field alone.
 */
#include "buildings/BeaconBuilding.h"

#include "platform/effects/FeedbackPlayer.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/WorldLabel.h"
#include "services/AudioManager.h"

namespace sv {

BeaconBuilding::Hooks& BeaconBuilding::hooks() {
  static Hooks h;
  return h;
}

void BeaconBuilding::SetBeaconName(const std::string& name) {
  BeaconName = name;
  if (WorldLabel* label = beaconName.get()) label->text = name;
}

void BeaconBuilding::SetCheckpoint() {
  AudioManager::PlaySound(Sounds::checkpoint);
  if (ParticleSystem* p = checkpointParticle.get()) p->Play();
  if (hooks().setSpawnpoint) hooks().setSpawnpoint(transform().position());
}

void BeaconBuilding::OnBeaconReached() {
  if (hooks().open) hooks().open(*this);
}

std::function<void()> BeaconBuilding::OnDestinatedEvent() {
  Ref<BeaconBuilding> self(this);
  // The callback may run later, so it looks the beacon up through the Ref and does nothing when
  // that gives null.
  return [self] {
    if (BeaconBuilding* b = self.get()) b->OnBeaconReached();
  };
}

void BeaconBuilding::OnInitialize() {
  if (FeedbackPlayer* anim = beaconAnimation.get()) anim->Play();
  SetBeaconName(BeaconName);
  // Quest 5 still makes the new beacon the checkpoint; quest 6 does not.
  if (hooks().currentQuest && hooks().currentQuest() < kEarlyQuests) SetCheckpoint();
}

std::string BeaconBuilding::GetExtraData() const {
  return ToJson(Data{BeaconName});
}

void BeaconBuilding::LoadExtraData(const std::string& data) {
  if (data.empty()) return;
  // A record without a readable name (not JSON, another type, no member) keeps the name.
  Json record;
  if (!json::TryParse(data, record) || !record.is_object()) {
    Log::Warning("Beacon: unreadable name record, the name stays: " + data);
    return;
  }
  std::string name;
  if (auto it = record.find("Name"); it != record.end() && json::Read(*it, name))
    SetBeaconName(name);
}

void BeaconBuilding::CopyStateTo(BuildingBase& fresh) const {
  BuildingBase::CopyStateTo(fresh);
  // The label is not touched here; OnInitialize passes the copied name to it.
  if (auto* beacon = dynamic_cast<BeaconBuilding*>(&fresh)) beacon->BeaconName = BeaconName;
}

}  // namespace sv
