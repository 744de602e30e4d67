/*
 * Covers the audio code that needs no sound card: decibel conversion, mixer levels, the playing
 * state of sources and the synthesiser. A source's loudness is its own volume times the gain of
 * its mixer group, and its position moves with the engine frames, so playback can be checked by
 * counting them. The synthesiser turns patches into samples that can be measured directly. The
 * mixer is one shared object, which the fixture resets before and after each test.
 */
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AudioMixer::main().Reset();
  }
  void TearDown() override {
    AudioMixer::main().Reset();
    EngineTest::TearDown();
  }
  AudioSource* Source(float seconds, bool loop = false) {
    auto* s = GameObject::Create("source")->AddComponent<AudioSource>();
    // At 1000 samples a second the length is easy to read: half a second makes 500 samples, all at
    // 0.5.
    s->clip = std::make_shared<AudioClip>("tone", std::vector<float>(size_t(seconds * 1000), 0.5f), 1000);
    s->loop = loop;
    return s;
  }
};

TEST_F(AudioTest, DecibelsMapToLinearGain) {
  struct Case {
    // Gain is ten to the power of db / 20, so -20 gives 0.1 and -6.0206 gives one half. At -80 and
    // below it is exactly zero, and above 20 it stays at 10.
    float db, gain;
  } cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {-60, 0.001f},
               {-80, 0}, {-200, 0}, {20, 10}, {35, 10}};
  for (auto c : cases) EXPECT_NEAR(AudioMixer::DecibelsToLinear(c.db), c.gain, 1e-4) << c.db;
  // Comparisons with NaN are false, so range limits alone might let it through to the output; it
  // has to end as silence.
  EXPECT_EQ(AudioMixer::DecibelsToLinear(NAN), 0.0f);
  EXPECT_NEAR(AudioMixer::LinearToDecibels(0.5f), -6.0206f, 1e-3);
  // The logarithm of zero is minus infinity, so the result is held at the lowest level, -80.
  EXPECT_EQ(AudioMixer::LinearToDecibels(0), -80.0f);
}

TEST_F(AudioTest, MixerExposesMusicAndSoundsLevelsAndAppliesThemToGroups) {
  AudioMixer& m = AudioMixer::main();
  EXPECT_TRUE(m.SetFloat("MusicVolume", -60));
  EXPECT_TRUE(m.SetFloat("SoundsVolume", -80));
  // A name the mixer does not expose is refused, not added.
  EXPECT_FALSE(m.SetFloat("MasterVolume", 0));
  float db = 1;
  EXPECT_TRUE(m.GetFloat("MusicVolume", db));
  EXPECT_EQ(db, -60);
  EXPECT_FALSE(m.GetFloat("Nope", db));
  EXPECT_NEAR(m.GroupGain(AudioMixerGroup::Music), 0.001f, 1e-6);
  EXPECT_EQ(m.GroupGain(AudioMixerGroup::Sounds), 0.0f);
  m.SetFloat("SoundsVolume", -1000);  // kept in range
  EXPECT_TRUE(m.GetFloat("SoundsVolume", db));
  EXPECT_EQ(db, -80);

  AudioSource* music = Source(1);
  music->outputAudioMixerGroup = AudioMixerGroup::Music;
  music->SetVolume(0.5f);
  // The group is at -60 dB, a gain of 0.001, and half of that remains after the source's own
  // volume.
  EXPECT_NEAR(music->EffectiveGain(), 0.0005f, 1e-7);
}

TEST_F(AudioTest, PlayRestartsFromTheStartAndEndsAfterTheClip) {
  AudioSource* s = Source(0.5f);
  EXPECT_FALSE(s->isPlaying());
  s->Stop();  // stopping a source that is not playing does nothing
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  RunFrames(18, 1.0 / 60);  // 0.3 s
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.3f, 0.02f);
  s->Play();  // still playing: starts over rather than layering
  EXPECT_NEAR(s->time(), 0.0f, 1e-6);
  RunFrames(24, 1.0 / 60);  // 0.4 s after the restart
  // Without the restart the clip would have ended by now, at 0.7 s; counted from the restart it is
  // at 0.4 s of 0.5 s.
  EXPECT_TRUE(s->isPlaying());
  RunFrames(12, 1.0 / 60);
  // Another 0.2 s brings it to 0.6 s, past the end.
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, LoopKeepsPlayingUntilStoppedOrDisabled) {
  AudioSource* s = Source(0.25f, true);
  s->Play();
  RunFrames(60, 1.0 / 60);
  EXPECT_TRUE(s->isPlaying());
  // One second is four rounds of the clip, yet the position stays within its length.
  EXPECT_LT(s->time(), 0.25f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  s->gameObject().SetActive(false);
  // Disabling the object stops the sound, just as Stop does.
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
  AudioDevice::Close();
  LogCapture log;
  EXPECT_FALSE(AudioDevice::Open(/*silent=*/true));
  EXPECT_FALSE(AudioDevice::Open(/*silent=*/true));
  // Both attempts fail, but only the first may write the message.
  EXPECT_EQ(log.Count("runs silent"), 1);
  EXPECT_FALSE(AudioDevice::IsOpen());
  AudioSource* s = Source(1);
  s->Play();
  EXPECT_TRUE(s->isPlaying());  // state is kept without sound
}

TEST_F(AudioTest, SynthRendersOscillatorsEnvelopesAndSweepsDeterministically) {
  auto zeroCrossings = [](const std::vector<float>& v, size_t from, size_t to) {
    int n = 0;
    // Adds one for each change of sign between neighbouring samples, which measures pitch without
    // a spectrum.
    for (size_t i = from + 1; i < to; ++i) n += (v[i - 1] < 0) != (v[i] < 0);
    return n;
  };
  SynthPatch tone;
  tone.voices.push_back({.wave = Waveform::Sine, .duration = 1.0f, .frequency = 440, .volume = 0.5f,
                         .attack = 0.01f, .decay = 0.0f, .sustain = 1.0f, .release = 0.1f});
  auto a = Synth::Render(tone);
  ASSERT_EQ(a.size(), size_t(Synth::kSampleRate));
  // A sine crosses zero twice in a cycle, so 440 Hz over one second gives 880; the tolerance
  // covers the two ends.
  EXPECT_NEAR(zeroCrossings(a, 0, a.size()), 880, 4);
  EXPECT_NEAR(*std::max_element(a.begin(), a.end()), 0.5f, 0.01f);
  EXPECT_NEAR(a.back(), 0.0f, 0.01f);  // released to silence
  EXPECT_NEAR(a.front(), 0.0f, 0.01f);

  SynthPatch sweep = tone;
  sweep.voices[0].frequencyEnd = 880;
  auto b = Synth::Render(sweep);
  const size_t q = b.size() / 4;
  // A steady climb from 440 to 880 averages about 495 in the first quarter and 825 in the last, a
  // ratio near 1.67, which clears the 1.5 asked for.
  EXPECT_GT(zeroCrossings(b, 3 * q, 4 * q), zeroCrossings(b, 0, q) * 1.5);

  // A clip of a patch is only rendered when its samples are first wanted, and then is the
  // same sound; its length is known before.
  auto clip = Synth::MakeClip("sweep", sweep);
  EXPECT_FALSE(clip->ready());
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);
  // Asked again after the length, because reading the length must not set off the rendering.
  EXPECT_FALSE(clip->ready());
  EXPECT_EQ(clip->samples(), b);
  EXPECT_TRUE(clip->ready());

  SynthPatch noise;
  noise.voices.push_back({.wave = Waveform::Noise, .duration = 0.2f, .volume = 0.8f});
  // The second argument seeds the noise: the same seed repeats the sound exactly, another one
  // changes it.
  EXPECT_EQ(Synth::Render(noise, 7), Synth::Render(noise, 7));
  EXPECT_NE(Synth::Render(noise, 7), Synth::Render(noise, 8));
  // Loud mixes are scaled down, not clipped.
  SynthPatch loud = tone;
  // A voice at 0.5 times a gain of 5 would peak at 2.5, far outside the range of -1 to 1; the
  // result must stay within 0.95.
  loud.gain = 5;
  auto c = Synth::Render(loud);
  EXPECT_LE(*std::max_element(c.begin(), c.end()), 0.95f + 1e-6f);
}

}  // namespace
}  // namespace sv
