/*
 * Keeps a decibel level for each named parameter and turns it into the linear gain of a group. A
 * change on the shared main() mixer also calls AudioSource::RefreshAllGains; any other instance
 * changes just its own values.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>

#include "platform/audio/AudioSource.h"

namespace sv {

AudioMixer& AudioMixer::main() {
  static AudioMixer mixer;
  return mixer;
}

float AudioMixer::DecibelsToLinear(float db) {
  if (!(db > kMinDecibels)) return 0.0f;  // NaN mutes as well
  // 20 dB gives 10, 0 dB gives 1 and -20 dB gives 0.1.
  return std::pow(10.0f, std::fmin(db, kMaxDecibels) / 20.0f);
}

float AudioMixer::LinearToDecibels(float gain) {
  // Zero, negative and NaN gains take the floor before log10 sees them.
  if (!(gain > 0.0f)) return kMinDecibels;
  return std::fmax(kMinDecibels, std::fmin(kMaxDecibels, 20.0f * std::log10(gain)));
}

bool AudioMixer::SetFloat(const std::string& name, float db) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  it->second = std::isnan(db) ? kMinDecibels : std::fmax(kMinDecibels, std::fmin(kMaxDecibels, db));
  if (this == &main()) AudioSource::RefreshAllGains();
  return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& db) const {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  db = it->second;
  return true;
}

float AudioMixer::GroupGain(AudioMixerGroup group) const {
  const char* name = group == AudioMixerGroup::Music ? "MusicVolume" : "SoundsVolume";
  // Both names exist from construction and nothing removes them, so at() finds them.
  return DecibelsToLinear(parameters_.at(name));
}

void AudioMixer::Reset() {
  for (auto& [k, v] : parameters_) v = 0.0f;
  if (this == &main()) AudioSource::RefreshAllGains();
}

}  // namespace sv
