#include "inventory/OreResource.h"

#include "inventory/InventoryManager.h"

namespace sv {

void OreResource::OnConnectedPlayer(IMiningPlayer* player) {
  ParticleSystem* stream = nullptr;
  if (collectParticle && !collectParticle->isPlaying()) {
    collectParticle->Play();
    stream = collectParticle.get();
  }
  if (player) player->StartMineResource(stream);
  // AudioManager::PlayLoopSound(true, collectSound) once the sound cues exist
}

void OreResource::OnDisconnectedPlayer(IMiningPlayer* player) {
  if (collectParticle) collectParticle->Stop();
  // AudioManager::PlayLoopSound(false, collectSound) once the sound cues exist
}

void OreResource::OnMineResource() {
  if (InventoryManager::Instance) InventoryManager::Instance->AddItem(itemToCollect, true);
}

void OreResource::OnResourceBreak() { Resource::OnResourceBreak(); }

}  // namespace sv
