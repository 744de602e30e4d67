#include "services/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace sv {
namespace {

// Similarity of two sounds: the normalised correlation of their loudness envelopes
// (10 ms windows) and of their zero-crossing rates, so two cues count as the same only if
// they both rise and fall alike and have the same pitch character.
struct Features {
  std::vector<float> envelope;
  float crossingRate = 0;
  float length = 0;
};

Features Describe(const AudioClip& c) {
  Features f;
  const auto& s = c.samples();
  const size_t w = 441;
  for (size_t i = 0; i + w <= s.size(); i += w) {
    double sum = 0;
    for (size_t k = i; k < i + w; ++k) sum += double(s[k]) * s[k];
    f.envelope.push_back(static_cast<float>(std::sqrt(sum / w)));
  }
  int crossings = 0;
  for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  f.crossingRate = crossings / std::max(1e-6f, c.length());
  f.length = c.length();
  return f;
}

float EnvelopeCorrelation(const Features& a, const Features& b) {
  size_t n = std::max(a.envelope.size(), b.envelope.size());
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < n; ++i) {
    double x = i < a.envelope.size() ? a.envelope[i] : 0,
           y = i < b.envelope.size() ? b.envelope[i] : 0;
    ab += x * y, aa += x * x, bb += y * y;
  }
  return static_cast<float>(ab / std::sqrt(aa * bb));
}

// Every window of `w` samples peaks above `level`.
void ExpectNoQuietStretch(const std::vector<float>& s, size_t w, float level) {
  for (size_t i = 0; i + w <= s.size(); i += w) {
    float peak = 0;
    for (size_t k = i; k < i + w; ++k) peak = std::max(peak, std::abs(s[k]));
    EXPECT_GT(peak, level) << "at " << float(i) / 44100 << " s";
  }
}

TEST(SoundBankTest, EveryCueIsSynthesisedAudibleAndRecognisablyDifferent) {
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (auto name : kSoundNames) clips.push_back(SoundBank::Clip(std::string(name)));
  for (auto name : kLoopSoundNames) clips.push_back(SoundBank::Clip(std::string(name)));
  std::vector<Features> f;
  for (auto& c : clips) {
    ASSERT_TRUE(c);
    EXPECT_GT(c->Peak(), 0.1f) << c->name();
    EXPECT_LE(c->Peak(), 0.95f + 1e-6f) << c->name();
    EXPECT_GT(c->Rms(), 0.01f) << c->name();
    EXPECT_GT(c->length(), 0.03f) << c->name();
    EXPECT_LT(c->length(), 1.5f) << c->name();
    f.push_back(Describe(*c));
  }
  for (size_t i = 0; i < clips.size(); ++i) {
    for (size_t j = i + 1; j < clips.size(); ++j) {
      const bool sameShape = EnvelopeCorrelation(f[i], f[j]) > 0.97f;
      const float ratio = f[i].crossingRate / std::max(1.0f, f[j].crossingRate);
      const bool samePitch = ratio > 0.85f && ratio < 1.18f;
      const bool sameLength = std::abs(f[i].length - f[j].length) < 0.02f;
      EXPECT_FALSE(sameShape && samePitch && sameLength)
          << clips[i]->name() << " and " << clips[j]->name() << " sound alike";
    }
  }
}

TEST(SoundBankTest, NamesMapToCachedClipsAndTheMusicLoopsForSeveralSeconds) {
  EXPECT_EQ(SoundBank::Clip(Sounds::error), SoundBank::Clip("error"));
  EXPECT_EQ(SoundBank::Clip(LoopSounds::rock)->name(), "rock");
  EXPECT_EQ(SoundBank::Clip("thunder"), nullptr);
  auto music = SoundBank::Music();
  ASSERT_TRUE(music);
  EXPECT_GT(music->length(), 5.0f);
  EXPECT_LT(music->length(), 30.0f);
  EXPECT_GT(music->Rms(), 0.02f);
  // It fills its length: no silent stretch of a quarter second anywhere.
  ExpectNoQuietStretch(music->samples(), 11025, 0.02f);
}

// The rain plays as a loop under a whole episode: a steady sound with no gap and no click
// where it wraps.
TEST(SoundBankTest, RainIsASteadySeamlessLoop) {
  auto rain = SoundBank::Rain();
  ASSERT_TRUE(rain);
  EXPECT_EQ(rain, SoundBank::Clip("rain"));
  EXPECT_GT(rain->Rms(), 0.02f);
  const auto& s = rain->samples();
  const size_t w = 4410;
  ExpectNoQuietStretch(s, w, 0.05f);
  // No envelope at the ends: the last and first tenth are as loud as the middle.
  auto rms = [&](size_t from) {
    double sum = 0;
    for (size_t k = from; k < from + w; ++k) sum += s[k] * s[k];
    return std::sqrt(sum / w);
  };
  EXPECT_GT(rms(0), 0.5 * rms(s.size() / 2));
  EXPECT_GT(rms(s.size() - w), 0.5 * rms(s.size() / 2));
}

}  // namespace
}  // namespace sv
