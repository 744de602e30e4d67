#pragma once

#include <map>
#include <string>

namespace sv {

// The output groups a source can play through.
enum class AudioMixerGroup { Music, Sounds };

// The mixer: one level per group, set in decibels through the exposed parameters
// "MusicVolume" and "SoundsVolume". -80 dB and below is silence; 0 dB is full level;
// up to +20 dB is accepted (the device itself cannot go past full level).
class AudioMixer {
 public:
  static AudioMixer& main();

  // False (and nothing changes) for a name that is not exposed.
  bool SetFloat(const std::string& name, float decibels);
  bool GetFloat(const std::string& name, float& decibels) const;
  float GroupGain(AudioMixerGroup group) const;
  // Back to 0 dB everywhere.
  void Reset();

  static constexpr float kMinDecibels = -80.0f;
  static constexpr float kMaxDecibels = 20.0f;
  static float DecibelsToLinear(float decibels);
  static float LinearToDecibels(float gain);

 private:
  std::map<std::string, float> parameters_{{"MusicVolume", 0.0f}, {"SoundsVolume", 0.0f}};
};

}  // namespace sv
