#pragma once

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
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int frequency() const { return sampleRate_; }
  float length() const { return samples_.empty() ? 0.0f : float(samples_.size()) / sampleRate_; }
  // Peak absolute sample; 0 for a silent clip.
  float Peak() const;
  float Rms() const;

  // Device side: the mixer chunk, made when the device is open; null when silent.
  Mix_Chunk* Chunk();

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
  Mix_Chunk* chunk_ = nullptr;
  std::vector<uint8_t> deviceData_;
  int deviceGeneration_ = -1;
};

}  // namespace sv
