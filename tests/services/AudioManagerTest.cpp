/*
 * Tests the audio manager's sources, its static play calls and its single-instance rule. The
 * fixture loads an empty menu scene and builds a manager whose clips are short generated tones
 * named after their cues, so a test can tell from the clip which cue a source belongs to. Sounds
 * are started through the static functions, and the tests then read the state of the manager's own
 * sources. Time moves only when frames are run, which lets a test stop partway through a clip.
 */
#include "services/AudioManager.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "services/AudioTrigger.h"
#include "support/EngineTest.h"

namespace sv {
namespace {

// Half a second of quiet tone per cue; no device is opened, sources keep their state anyway.
std::shared_ptr<AudioClip> Tone(const std::string& name) {
  // 22050 samples at 44100 a second make the half second that the timing tests count on.
  return std::make_shared<AudioClip>(name, std::vector<float>(22050, 0.1f), 44100);
}

class AudioManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The scenes are empty; they are registered only so that LoadScene has something to load under
    // these names.
    SceneManager::RegisterScene("menu", [](Scene&) {});
    SceneManager::RegisterScene("gameplay", [](Scene&) {});
    SceneManager::LoadScene("menu");
    manager = Make();
  }
  // Each call builds a further manager on an object of its own, which the test of later copies
  // relies on.
  static AudioManager* Make() {
    GameObject* go = GameObject::Create("AudioManager");
    auto* m = go->AddComponent<AudioManager>();
    m->PrepareSources(Tone);
    return m;
  }
  // The enumeration value is the index into the list, so the sources must be kept in enumeration
  // order.
  AudioSource* Cue(Sounds s) const { return manager->sources[static_cast<int>(s)].get(); }
  AudioSource* Loop(LoopSounds s) const { return manager->loopSources[static_cast<int>(s)].get(); }

  AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, OneSourcePerCueInEnumerationOrderAndMusicOnTheMusicGroup) {
  ASSERT_EQ(manager->sources.size(), static_cast<size_t>(kSoundCount));
  ASSERT_EQ(manager->loopSources.size(), static_cast<size_t>(kLoopSoundCount));
  EXPECT_EQ(Cue(Sounds::rockBroke)->clip->name(), "rockBroke");
  EXPECT_EQ(Cue(Sounds::shockHit)->clip->name(), "shockHit");
  EXPECT_TRUE(Loop(LoopSounds::leaf)->loop);
  EXPECT_EQ(Loop(LoopSounds::leaf)->clip->name(), "leaf");
  ASSERT_TRUE(manager->music);
  EXPECT_EQ(manager->music->outputAudioMixerGroup, AudioMixerGroup::Music);
  // No frame has run yet: with nothing asking it to wait, the music starts during PrepareSources.
  EXPECT_TRUE(manager->music->isPlaying());
  EXPECT_EQ(Cue(Sounds::click)->outputAudioMixerGroup, AudioMixerGroup::Sounds);
}

TEST_F(AudioManagerTest, TheGamesOwnSoundsGiveEveryCueAClip) {
  GameObject* go = GameObject::Create("Bank");
  auto* bank = go->AddComponent<AudioManager>();  // a second copy: it removes itself later
  // Without an argument the manager uses the game's own sounds instead of the test tones. No frame
  // runs in this test, so the copy is still there while its sources are checked.
  bank->PrepareSources();
  for (int i = 0; i < kSoundCount; ++i) {
    ASSERT_TRUE(bank->sources[i]->clip) << kSoundNames[i];
    EXPECT_GT(bank->sources[i]->clip->length(), 0.0f) << kSoundNames[i];
  }
  for (int i = 0; i < kLoopSoundCount; ++i) EXPECT_TRUE(bank->loopSources[i]->clip) << kLoopSoundNames[i];
  EXPECT_TRUE(bank->music->clip);
}

TEST_F(AudioManagerTest, TheMusicWaitsWhileTheScenesSaySoAndStartsAFrameLaterAtTheLeast) {
  bool loading = true;
  AudioManager::musicWaits = [&loading] { return loading; };
  // The fixture's manager has already started its music, so the sources are prepared again with
  // the wait condition in place.
  manager->PrepareSources(Tone);
  EXPECT_FALSE(manager->music->isPlaying());
  RunFrames(3);
  EXPECT_FALSE(manager->music->isPlaying());
  loading = false;
  RunFrames(1);
  EXPECT_TRUE(manager->music->isPlaying());
  // The condition refers to a local variable, so it must be cleared before the test returns, or
  // later managers would call it after that variable is gone.
  AudioManager::musicWaits = nullptr;
}

TEST_F(AudioManagerTest, PlayingACueAgainRestartsIt) {
  AudioManager::PlaySound(Sounds::click);
  RunFrames(12, 0.025);  // 0.3 s of the 0.5 s clip
  EXPECT_TRUE(Cue(Sounds::click)->isPlaying());
  EXPECT_GT(Cue(Sounds::click)->time(), 0.25f);
  AudioManager::PlaySound(Sounds::click);
  EXPECT_LT(Cue(Sounds::click)->time(), 0.01f);
  // Another 0.3 s makes 0.6 s since the first play, longer than the 0.5 s clip. The source can
  // still be playing only if the second call took it back to the beginning.
  RunFrames(12, 0.025);
  EXPECT_TRUE(Cue(Sounds::click)->isPlaying()) << "the restart runs its full length";
  EXPECT_FALSE(Cue(Sounds::error)->isPlaying());

  GameObject* button = GameObject::Create("Button");
  auto* trigger = button->AddComponent<AudioTrigger>();
  trigger->sound = Sounds::boxBreak;
  // The trigger is given just the cue and no manager, yet the sound has to come out of the
  // manager's source.
  trigger->Play();
  EXPECT_TRUE(Cue(Sounds::boxBreak)->isPlaying());
}

TEST_F(AudioManagerTest, LoopsRunUntilStoppedAndStoppingAQuietLoopChangesNothing) {
  AudioManager::PlayLoopSound(false, LoopSounds::leaf);
  EXPECT_FALSE(Loop(LoopSounds::leaf)->isPlaying());
  AudioManager::PlayLoopSound(true, LoopSounds::rock);
  // 100 frames of 0.05 s are 5 s, ten times the clip's length, so a source that did not loop would
  // have ended long ago.
  RunFrames(100, 0.05);
  EXPECT_TRUE(Loop(LoopSounds::rock)->isPlaying());
  AudioManager::PlayLoopSound(false, LoopSounds::leaf);
  EXPECT_TRUE(Loop(LoopSounds::rock)->isPlaying());
  EXPECT_FALSE(Loop(LoopSounds::leaf)->isPlaying());
  AudioManager::PlayLoopSound(false, LoopSounds::rock);
  EXPECT_FALSE(Loop(LoopSounds::rock)->isPlaying());
}

TEST_F(AudioManagerTest, TheFirstInstanceSurvivesSceneLoadsAndALaterCopyRemovesItself) {
  AudioManager* second = Make();
  EXPECT_EQ(AudioManager::instance, manager);
  // The Ref turns false once the object is destroyed, so it can be tested after the frame in which
  // a plain pointer would be left dangling.
  Ref<GameObject> secondObject(&second->gameObject());
  RunFrames(1);
  EXPECT_FALSE(secondObject);
  SceneManager::LoadScene("gameplay");
  RunFrames(1);
  EXPECT_EQ(AudioManager::instance, manager);
  AudioManager::PlaySound(Sounds::error);
  EXPECT_TRUE(Cue(Sounds::error)->isPlaying());
  EXPECT_TRUE(manager->music->isPlaying()) << "the music keeps playing across the load";
}

TEST_F(AudioManagerTest, NoInstanceOrMissingSourceIsSilentNotACrash) {
  // Only the sources with index 0 to 2 are left, so the index of shockHit lies past the end of the
  // list. The call must log the cue's name instead of reading beyond it.
  manager->sources.resize(3);
  LogCapture log;
  AudioManager::PlaySound(Sounds::shockHit);
  EXPECT_TRUE(log.Has("No source for sound shockHit"));
  // Destroying the manager must clear the instance at once, without a frame. The two calls at the
  // end then have to return quietly with no manager at all; getting past them is the check.
  DestroyImmediate(&manager->gameObject());
  EXPECT_EQ(AudioManager::instance, nullptr);
  AudioManager::PlaySound(Sounds::click);
  AudioManager::PlayLoopSound(true, LoopSounds::rock);
}

}  // namespace
}  // namespace sv
