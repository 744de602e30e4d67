/*
 * Turns mono float samples into a chunk SDL_mixer can play, putting off the work until it is
 * needed. Reading the samples runs a deferred maker once; Chunk() then resamples them and converts
 * them to the open device's rate, format and channel count. The result is kept until the device
 * generation changes, so repeated plays reuse it.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/AudioDevice.h"

namespace sv {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleCount_(samples_.size()),
      sampleRate_(std::max(1, sampleRate)) {}

AudioClip::AudioClip(std::string name, size_t sampleCount, Maker make, int sampleRate)
    : name_(std::move(name)),
      make_(std::move(make)),
      sampleCount_(sampleCount),
      sampleRate_(std::max(1, sampleRate)) {}

const std::vector<float>& AudioClip::samples() const {
  // Clearing the maker lets later calls return the stored samples and turns ready() true.
  if (make_) {
    samples_ = make_();
    make_ = nullptr;
    // The length was promised before the samples existed; players time the clip by it.
    samples_.resize(sampleCount_, 0.0f);
  }
  return samples_;
}

AudioClip::~AudioClip() {
  // Freeing a chunk halts the channels that still play it.
  if (chunk_) Mix_FreeChunk(chunk_);
}

float AudioClip::Peak() const {
  float p = 0;
  for (float s : samples()) p = std::max(p, std::abs(s));
  return p;
}

float AudioClip::Rms() const {
  const std::vector<float>& all = samples();
  if (all.empty()) return 0;
  double sum = 0;
  for (float s : all) sum += double(s) * s;
  return static_cast<float>(std::sqrt(sum / all.size()));
}

Mix_Chunk* AudioClip::Chunk() {
  if (!AudioDevice::IsOpen() || sampleCount_ == 0) return nullptr;
  samples();
  if (chunk_ && deviceGeneration_ == AudioDevice::Generation()) return chunk_;
  // The old chunk points into deviceData_, so it has to go before that buffer is refilled below.
  if (chunk_) Mix_FreeChunk(chunk_);
  chunk_ = nullptr;

  const int outRate = AudioDevice::OutputFrequency();
  const int outChannels = std::max(1, AudioDevice::OutputChannels());
  const bool isFloat = AudioDevice::OutputFormat() == AUDIO_F32SYS;
  const size_t frames =
      static_cast<size_t>(std::llround(double(samples_.size()) * outRate / sampleRate_));
  const size_t bytesPerSample = isFloat ? 4 : 2;
  deviceData_.assign(frames * outChannels * bytesPerSample, 0);
  for (size_t i = 0; i < frames; ++i) {
    // Linear resampling is plenty for synthesised cues.
    double src = double(i) * sampleRate_ / outRate;
    // With 22050 Hz samples on a 44100 Hz device, i = 3 gives src = 1.5, halfway between samples 1
    // and 2. Near the end both indexes stop at the last sample; the early return for an empty clip
    // keeps size() - 1 from wrapping.
    size_t a = std::min(static_cast<size_t>(src), samples_.size() - 1);
    size_t b = std::min(a + 1, samples_.size() - 1);
    float t = static_cast<float>(src - a);
    float v = std::clamp(samples_[a] + (samples_[b] - samples_[a]) * t, -1.0f, 1.0f);
    for (int c = 0; c < outChannels; ++c) {
      uint8_t* dst = deviceData_.data() + (i * outChannels + c) * bytesPerSample;
      if (isFloat) {
        std::memcpy(dst, &v, 4);
      } else {
        int16_t s = static_cast<int16_t>(std::lround(v * 32767.0f));
        std::memcpy(dst, &s, 2);
      }
    }
  }
  // The chunk borrows this buffer without copying it, so deviceData_ must stay untouched while the
  // chunk lives.
  chunk_ = Mix_QuickLoad_RAW(deviceData_.data(), static_cast<Uint32>(deviceData_.size()));
  deviceGeneration_ = AudioDevice::Generation();
  return chunk_;
}

}  // namespace sv
