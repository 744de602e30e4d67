/*
 * Connects a deposit to the player who mines it and to the inventory. Connecting starts the
 * particles and the looping sound, each mining step adds the item stack, and disconnecting stops
 * both effects.
 */
#include "inventory/OreResource.h"

#include <algorithm>

#include "inventory/InventoryManager.h"
#include "services/AudioManager.h"

namespace sv {
namespace {

// Never destroyed: template objects held by static registries are destroyed after every
// function-local static made later, and each deposit leaves the list as it goes.
std::vector<OreResource*>& AllList() {
  static auto* all = new std::vector<OreResource*>();
  return *all;
}

}  // namespace

OreResource::OreResource() { AllList().push_back(this); }
OreResource::~OreResource() { std::erase(AllList(), this); }
// This is the live list: creating or destroying a deposit while walking it invalidates the
// iteration.
const std::vector<OreResource*>& OreResource::All() { return AllList(); }

void OreResource::ApplyDef(const SpawnableDef& def) {
  Resource::ApplyDef(def);
  if (def.itemToCollect)
    itemToCollect = InventoryItemData(ItemCatalogue::GetItemByName(def.itemToCollect->Data),
                                      def.itemToCollect->Count);
  // A name that gives no sound leaves the current one, rock by default.
  if (auto sound = LoopSoundFromName(def.collectSound)) collectSound = *sound;
}

void OreResource::OnConnectedPlayer(IMiningPlayer* player) {
  // Stays null when there are no particles or they are already playing; the player is still told
  // to start mining.
  ParticleSystem* stream = nullptr;
  if (collectParticle && !collectParticle->isPlaying()) {
    collectParticle->Play();
    stream = collectParticle.get();
  }
  if (player) player->StartMineResource(stream);
  AudioManager::PlayLoopSound(true, collectSound);
}

void OreResource::OnDisconnectedPlayer(IMiningPlayer* player) {
  if (collectParticle) collectParticle->Stop();
  // Must be the sound that was started, so collectSound should not change while a player is
  // connected.
  AudioManager::PlayLoopSound(false, collectSound);
}

void OreResource::OnMineResource() {
  if (InventoryManager::Instance) InventoryManager::Instance->AddItem(itemToCollect, true);
}

void OreResource::OnResourceBreak() { Resource::OnResourceBreak(); }

}  // namespace sv
