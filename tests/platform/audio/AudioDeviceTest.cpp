#include <unistd.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

// The real mixer path, on SDL's "disk" driver (it writes the output to a file instead of a
// sound card), so channels, restarts and levels are checked where SDL_mixer does the work.
class AudioDeviceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AudioDevice::Close();
    const char* old = std::getenv("SDL_AUDIODRIVER");
    oldDriver = old ? old : "";
    out = std::filesystem::temp_directory_path() / ("sv_audio_disk-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    if (!AudioDevice::Open()) GTEST_SKIP() << "SDL's disk audio driver is not available";
  }
  void TearDown() override {
    EngineTest::TearDown();
    AudioDevice::Close();
    AudioMixer::main().Reset();
    if (oldDriver.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", oldDriver.c_str(), 1);
    std::filesystem::remove(out);
  }
  AudioSource* Source(bool loop) {
    auto* s = GameObject::Create("source")->AddComponent<AudioSource>();
    std::vector<float> tone(44100);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * std::sin(i * 0.06f);
    s->clip = std::make_shared<AudioClip>("tone", std::move(tone));
    s->loop = loop;
    return s;
  }
  std::string oldDriver;
  std::filesystem::path out;
};

TEST_F(AudioDeviceTest, PlayRestartsOnOneChannelAndLevelsFollowTheMixer) {
  AudioSource* s = Source(true);
  s->Play();
  const int first = s->channel();
  ASSERT_GE(first, 0);
  EXPECT_TRUE(Mix_Playing(first));
  s->Play();  // restart: the old channel stops, one copy plays
  ASSERT_GE(s->channel(), 0);
  EXPECT_EQ(Mix_Playing(-1), 1);

  s->SetVolume(0.5f);
  EXPECT_EQ(Mix_Volume(s->channel(), -1), 64);
  AudioMixer::main().SetFloat("SoundsVolume", -6.0206f);
  EXPECT_EQ(Mix_Volume(s->channel(), -1), 32);
  AudioMixer::main().SetFloat("SoundsVolume", -80);
  EXPECT_EQ(Mix_Volume(s->channel(), -1), 0);

  const int ch = s->channel();
  s->Stop();
  EXPECT_FALSE(Mix_Playing(ch));
  EXPECT_EQ(s->channel(), -1);
}

TEST_F(AudioDeviceTest, AStaleSourceCannotStopTheChannelsNextOwner) {
  AudioSource* a = Source(false);
  AudioSource* b = Source(true);
  a->Play();
  const int ch = a->channel();
  ASSERT_GE(ch, 0);
  Mix_HaltChannel(ch);  // a's clip ran out; the channel is free again
  b->Play();
  ASSERT_GE(b->channel(), 0);
  a->Stop();  // a no longer owns any channel
  EXPECT_TRUE(Mix_Playing(b->channel()));
}

}  // namespace
}  // namespace sv
