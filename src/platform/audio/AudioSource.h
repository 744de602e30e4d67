#pragma once

#include <memory>

#include "platform/audio/AudioMixer.h"
#include "platform/scene/Component.h"

namespace sv {

class AudioClip;

// Plays a clip through a mixer group. Play always starts from the beginning, so a cue that
// is still playing restarts instead of layering a second copy. Playing state follows the
// real-time clock (sound does not stop with the game clock), with or without a device.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = false;
  AudioMixerGroup outputAudioMixerGroup = AudioMixerGroup::Sounds;

  float volume() const { return volume_; }
  void SetVolume(float v);

  void Play();
  void Stop();
  bool isPlaying() const;
  // Seconds since the start of the clip (wrapped for loops).
  float time() const;
  // The level it plays at: volume times its group's mixer gain.
  float EffectiveGain() const;
  // The device channel it plays on; -1 when silent or stopped.
  int channel() const { return channel_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Re-applies every playing source's level (after a mixer change).
  static void RefreshAllGains();

 private:
  float volume_ = 1.0f;
  bool playing_ = false;
  double startTime_ = 0;
  int channel_ = -1;
};

}  // namespace sv
