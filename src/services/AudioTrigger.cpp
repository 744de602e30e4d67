/*
 * Forwards its cue to AudioManager, which ignores it without a live instance.
 */
#include "services/AudioTrigger.h"

#include "services/AudioManager.h"

namespace sv {

void AudioTrigger::Play() { AudioManager::PlaySound(sound); }

}  // namespace sv
