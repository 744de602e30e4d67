#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/GameObject.h"
#include "services/AudioManager.h"

namespace sv {

// The sound cues on a scene object "Audio", each a quiet clip of `samples` at 44.1 kHz, so a
// test can see which cue plays (and, with clips of a second, which is still playing).
inline AudioManager* MakeTestAudio(int samples = 22050) {
  auto* audio = GameObject::Create("Audio")->AddComponent<AudioManager>();
  audio->PrepareSources([samples](const std::string& name) {
    return std::make_shared<AudioClip>(name, std::vector<float>(samples, 0.1f), 44100);
  });
  return audio;
}

}  // namespace sv
