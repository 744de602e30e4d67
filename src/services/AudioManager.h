#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Sounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace sv {

class AudioClip;

// Every sound effect of the game is a named cue with one prepared source, so gameplay code
// only names the cue. The first instance lives across scene loads; a later copy (the menu
// scene built again) removes itself.
class AudioManager : public Component {
 public:
  inline static AudioManager* instance = nullptr;

  // Entry k plays cue k (the Sounds and LoopSounds values).
  std::vector<Ref<AudioSource>> sources;
  std::vector<Ref<AudioSource>> loopSources;
  Ref<AudioSource> music;  // the background loop, on the music group

  // Restarts the cue if it is still playing.
  static void PlaySound(Sounds sound);
  // Starts or stops a looping cue; stopping one that is not playing changes nothing.
  static void PlayLoopSound(bool isEnabled, LoopSounds sound);

  // Wired by the scenes: while it answers true, the music waits to start. Its ten seconds
  // are synthesised when it first plays, which must not hold up the way into play.
  static inline std::function<bool()> musicWaits;

  // The clip of a cue by its name ("click", "rock", "music"); null leaves that source silent.
  using ClipFor = std::function<std::shared_ptr<AudioClip>(const std::string& name)>;
  // Makes one child source per cue, per loop cue and for the music, in enumeration order,
  // and starts the music (at once, or once `musicWaits` lets it, a frame later at the least).
  void PrepareSources(const ClipFor& clipFor);
  // The same with the game's synthesised sounds (SoundBank).
  void PrepareSources();

  void Awake() override;
  void OnDestroy() override;

 private:
  Routine StartMusicWhenFree();
};

}  // namespace sv
