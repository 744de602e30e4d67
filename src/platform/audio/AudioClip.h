#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace sv {

// A sound in memory: mono samples in [-1, 1] at `sampleRate`. The device copy (converted
// to the device's format) is made on first play and dropped with the clip.
class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> samples, int sampleRate = 44100);
  // A clip whose `sampleCount` samples `make` computes when they are first needed (its first
  // play on an open device, or a read of them): sounds that are synthesised cost nothing
  // while the game starts, and one that never plays costs nothing at all.
  using Maker = std::function<std::vector<float>()>;
  AudioClip(std::string name, size_t sampleCount, Maker make, int sampleRate = 44100);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const;
  int frequency() const { return sampleRate_; }
  float length() const { return float(sampleCount_) / sampleRate_; }
  // False while a deferred clip's samples are still to be made.
  bool ready() const { return !make_; }
  // Peak absolute sample; 0 for a silent clip.
  float Peak() const;
  float Rms() const;

  // Device side: the mixer chunk, made when the device is open; null when silent.
  Mix_Chunk* Chunk();

 private:
  std::string name_;
  mutable std::vector<float> samples_;
  mutable Maker make_;
  size_t sampleCount_ = 0;
  int sampleRate_;
  Mix_Chunk* chunk_ = nullptr;
  std::vector<uint8_t> deviceData_;
  int deviceGeneration_ = -1;
};

}  // namespace sv
