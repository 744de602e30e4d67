#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sv {

class AudioClip;

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// One voice of a synthesised sound: an oscillator (or noise) with an optional exponential
// pitch sweep and vibrato, shaped by an attack-decay-sustain-release envelope over its
// duration, and an optional one-pole low-pass filter.
struct SynthVoice {
  Waveform wave = Waveform::Sine;
  float start = 0.0f;     // seconds into the sound
  float duration = 0.2f;  // seconds, release included
  float frequency = 440.0f;
  float frequencyEnd = 0.0f;  // > 0: sweeps to this by the end
  float volume = 0.5f;
  float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.08f;
  float vibratoRate = 0.0f, vibratoDepth = 0.0f;  // Hz, semitones
  float duty = 0.5f;                              // square waves
  float lowpass = 0.0f;                           // Hz; 0 = off
  float tremoloRate = 0.0f, tremoloDepth = 0.0f;  // amplitude wobble, depth 0..1
};

struct SynthPatch {
  std::vector<SynthVoice> voices;
  float gain = 1.0f;
  // Length of the sound; 0 = until the last voice ends.
  float length = 0.0f;
};

// Makes sound clips from parameters, deterministically (noise from a fixed seed).
class Synth {
 public:
  static constexpr int kSampleRate = 44100;
  // The mixed voices; peaks above 0.95 are scaled down rather than clipped.
  static std::vector<float> Render(const SynthPatch& patch, uint32_t seed = 1,
                                   int sampleRate = kSampleRate);
  // How many samples Render makes of `patch`.
  static size_t SampleCount(const SynthPatch& patch, int sampleRate = kSampleRate);
  // A clip of the patch, rendered when its samples are first needed (AudioClip's deferred
  // form): the game's sounds cost nothing while it starts.
  static std::shared_ptr<AudioClip> MakeClip(const std::string& name, const SynthPatch& patch,
                                             uint32_t seed = 1);
  // The frequency of a note: semitones from A4 (440 Hz).
  static float Note(int semitonesFromA4);
};

}  // namespace sv
