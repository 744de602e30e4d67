/*
 * Starts and stops a clip on a device channel and works out its progress from the unscaled clock,
 * not from the device. Play and Stop keep three things in step: the playing flag, the channel
 * number and the shared list of playing sources, which RefreshAllGains walks to push new levels.
 * Disabling or destroying a source goes through Stop, which takes its raw pointer off that list.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/time/Time.h"

namespace sv {
namespace {
std::vector<AudioSource*>& Playing() {
  static std::vector<AudioSource*> v;
  return v;
}
}  // namespace

void AudioSource::SetVolume(float v) {
  // NaN becomes 0 first, since std::clamp would let it through.
  volume_ = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f);
  if (playing_) AudioDevice::SetChannelGain(*this, channel_, EffectiveGain());
}

float AudioSource::EffectiveGain() const {
  return volume_ * AudioMixer::main().GroupGain(outputAudioMixerGroup);
}

void AudioSource::Play() {
  if (playing_) Stop();
  if (!clip) return;
  playing_ = true;
  startTime_ = Time::unscaledTimeAsDouble();
  channel_ = AudioDevice::Play(*this, EffectiveGain());
  Playing().push_back(this);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  AudioDevice::Stop(*this, channel_);
  channel_ = -1;
  std::erase(Playing(), this);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  if (loop) return true;
  // playing_ stays true after a one-shot has run out, so its end is found from the clock.
  return Time::unscaledTimeAsDouble() - startTime_ < clip->length();
}

float AudioSource::time() const {
  if (!playing_ || !clip || clip->length() <= 0) return 0;
  double t = Time::unscaledTimeAsDouble() - startTime_;
  // 7.5 s into a looping 3 s clip gives 1.5.
  if (loop) t = std::fmod(t, clip->length());
  return static_cast<float>(std::min<double>(t, clip->length()));
}

void AudioSource::OnEnable() {
  if (playOnAwake && !playing_) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::RefreshAllGains() {
  for (AudioSource* s : Playing()) AudioDevice::SetChannelGain(*s, s->channel_, s->EffectiveGain());
}

}  // namespace sv
