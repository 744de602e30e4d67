#pragma once

#include <memory>
#include <string>

#include "core/Sounds.h"
#include "platform/audio/Synth.h"

namespace sv {

class AudioClip;

// The game's sounds, synthesised at start-up from parameters: one patch per cue, the two
// mining loops, the rain loop and a short looping tune. Clips are made on first request and kept.
class SoundBank {
 public:
  static SynthPatch Patch(Sounds cue);
  static SynthPatch LoopPatch(LoopSounds cue);
  static SynthPatch MusicPatch();
  static SynthPatch RainPatch();

  // By name: a Sounds or LoopSounds name, "music" or "rain"; null for any other name.
  static std::shared_ptr<AudioClip> Clip(const std::string& name);
  static std::shared_ptr<AudioClip> Clip(Sounds cue);
  static std::shared_ptr<AudioClip> Clip(LoopSounds cue);
  static std::shared_ptr<AudioClip> Music();
  static std::shared_ptr<AudioClip> Rain();
};

}  // namespace sv
