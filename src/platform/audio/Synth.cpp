/*
 * Turns a patch into samples by adding its voices one after another into a single buffer. Each
 * voice is built sample by sample: pitch, phase, waveform, low-pass filter, then envelope and
 * tremolo. SampleCount sets the length for both Render and MakeClip, so the two must use the same
 * rate. The noise state runs on from voice to voice, so the order of noise voices changes the
 * result.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace sv {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// The release multiplies whatever attack, decay or sustain gives, so it may overlap them. With the
// default voice (0.2 s long, 0.08 s release) it starts at 0.12 s, and at 0.16 s the level is 0.7 *
// 0.5 = 0.35.
float Envelope(const SynthVoice& v, float t) {
  if (t < 0 || t >= v.duration) return 0;
  const float releaseStart = std::max(0.0f, v.duration - v.release);
  float level;
  if (t < v.attack)
    level = t / std::max(v.attack, 1e-6f);
  else if (t < v.attack + v.decay)
    level = 1 - (1 - v.sustain) * ((t - v.attack) / std::max(v.decay, 1e-6f));
  else
    level = v.sustain;
  if (t > releaseStart && v.release > 0) level *= 1 - (t - releaseStart) / v.release;
  return std::max(0.0f, level);
}

}  // namespace

float Synth::Note(int semitonesFromA4) {
  return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

size_t Synth::SampleCount(const SynthPatch& patch, int rate) {
  float length = patch.length;
  if (length <= 0)
    for (const SynthVoice& v : patch.voices) length = std::max(length, v.start + v.duration);
  return static_cast<size_t>(std::ceil(length * rate));
}

std::vector<float> Synth::Render(const SynthPatch& patch, uint32_t seed, int rate) {
  std::vector<float> out(SampleCount(patch, rate), 0.0f);
  // A xorshift state of 0 would stay 0 for ever.
  uint32_t noise = seed ? seed : 1;
  // Per sample: float sines and powers of two for the pitch, a fraction of the cost of double
  // sines and general powers, and far below hearing.
  for (const SynthVoice& v : patch.voices) {
    const size_t first = static_cast<size_t>(std::max(0.0f, v.start) * rate);
    const size_t count = static_cast<size_t>(v.duration * rate);
    double phase = 0;
    float filtered = 0;
    const float alpha =
        v.lowpass > 0 ? 1.0f - std::exp(-float(kTwoPi) * v.lowpass / rate) : 1.0f;
    const bool sweep = v.frequencyEnd > 0;
    // The sweep is even in octaves, not in Hz: 440 to 880 Hz is 1 octave, so halfway through it is
    // at about 622 Hz.
    const float sweepOctaves = sweep ? std::log2(v.frequencyEnd / v.frequency) : 0.0f;
    const float perDuration = v.duration > 0 ? 1.0f / v.duration : 0.0f;
    const float vibratoOctaves = v.vibratoDepth / 12.0f;
    const float vibratoOmega = float(kTwoPi) * v.vibratoRate;
    const float tremoloOmega = float(kTwoPi) * v.tremoloRate;
    const double perRate = 1.0 / rate;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
      const float t = float(i) / rate;
      float f = v.frequency;
      if (sweep) f *= std::exp2(sweepOctaves * (t * perDuration));
      if (v.vibratoDepth > 0) f *= std::exp2(vibratoOctaves * std::sin(vibratoOmega * t));
      // The phase is summed, not computed as f * t, so the wave stays continuous while the pitch
      // changes.
      phase += double(f) * perRate;
      if (phase >= 1.0 || phase < 0.0) phase -= std::floor(phase);  // once a cycle
      float s;
      switch (v.wave) {
        case Waveform::Sine: s = std::sin(float(kTwoPi * phase)); break;
        case Waveform::Square: s = phase < v.duty ? 1.0f : -1.0f; break;
        case Waveform::Saw: s = float(2 * phase - 1); break;
        case Waveform::Triangle: s = float(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase); break;
        case Waveform::Noise:
        default:
          noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
          s = float(noise) / 2147483648.0f - 1.0f;
          break;
      }
      filtered += alpha * (s - filtered);
      float amp = v.volume * Envelope(v, t);
      // A depth of 0.4 moves the factor between 1 and 0.6, so tremolo dips below the voice's level
      // and does not exceed it.
      if (v.tremoloDepth > 0) amp *= 1 - v.tremoloDepth * 0.5f * (1 + std::sin(tremoloOmega * t));
      out[first + i] += filtered * amp;
    }
  }
  float peak = 0;
  for (float& s : out) {
    s *= patch.gain;
    peak = std::max(peak, std::abs(s));
  }
  // One factor for the whole sound keeps the balance of its parts: a peak of 1.9 halves each
  // sample.
  if (peak > 0.95f)
    for (float& s : out) s *= 0.95f / peak;
  return out;
}

std::shared_ptr<AudioClip> Synth::MakeClip(const std::string& name, const SynthPatch& patch,
                                           uint32_t seed) {
  // The lambda holds its own copy of the patch, so the caller's may be gone by the time it runs.
  return std::make_shared<AudioClip>(
      name, SampleCount(patch), [patch, seed] { return Render(patch, seed); }, kSampleRate);
}

}  // namespace sv
