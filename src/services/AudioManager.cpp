/*
 * Builds one child AudioSource per cue and plays it by its enumeration value. PrepareSources fills
 * both lists and starts the music; the static play calls then reach the sources through the live
 * instance and do nothing without one. Awake makes no sources, so no cue can sound until
 * PrepareSources has run.
 */
#include "services/AudioManager.h"

#include "platform/log/Log.h"
#include "platform/scene/ClassInstance.h"
#include "platform/scene/GameObject.h"
#include "services/SoundBank.h"

namespace sv {
namespace {

// Gives null for an index outside the list, which includes every index while the lists are still
// empty.
AudioSource* At(const std::vector<Ref<AudioSource>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[index].get();
}

AudioSource* MakeSource(Transform& parent, const std::string& name,
                        const AudioManager::ClipFor& clipFor, bool loop, AudioMixerGroup group) {
  GameObject* go = GameObject::Create(std::string(name), &parent);
  AudioSource* source = go->AddComponent<AudioSource>();
  source->clip = clipFor ? clipFor(name) : nullptr;
  source->loop = loop;
  source->outputAudioMixerGroup = group;
  return source;
}

}  // namespace

void AudioManager::Awake() {
  if (!ClaimFirstInstance(instance, this)) {
    Destroy(&gameObject());
    return;
  }
  // The root is passed rather than this object, so the component may sit on a child.
  DontDestroyOnLoad(&transform().root()->gameObject());
}

void AudioManager::OnDestroy() { ReleaseInstance(instance, this); }

void AudioManager::PrepareSources(const ClipFor& clipFor) {
  sources.clear();
  loopSources.clear();
  // The cue's value is its index in the list, so kSoundNames must keep the order of Sounds.
  for (int i = 0; i < kSoundCount; ++i)
    sources.emplace_back(MakeSource(transform(), std::string(kSoundNames[i]), clipFor, false,
                                    AudioMixerGroup::Sounds));
  for (int i = 0; i < kLoopSoundCount; ++i)
    loopSources.emplace_back(MakeSource(transform(), std::string(kLoopSoundNames[i]), clipFor,
                                        true, AudioMixerGroup::Sounds));
  music.Reset(MakeSource(transform(), "music", clipFor, true, AudioMixerGroup::Music));
  if (musicWaits)
    StartCoroutine(StartMusicWhenFree());
  else
    music->Play();
}

Routine AudioManager::StartMusicWhenFree() {
  do {
    co_await NextFrame{};
  } while (musicWaits && musicWaits());
  if (music && !music->isPlaying()) music->Play();
}

void AudioManager::PrepareSources() {
  PrepareSources([](const std::string& name) { return SoundBank::Clip(name); });
}

void AudioManager::PlaySound(Sounds sound) {
  if (!instance) return;
  if (AudioSource* source = At(instance->sources, static_cast<int>(sound)))
    source->Play();
  else
    Log::Warning("No source for sound " + std::string(SoundName(sound)));
}

void AudioManager::PlayLoopSound(bool isEnabled, LoopSounds sound) {
  if (!instance) return;
  AudioSource* source = At(instance->loopSources, static_cast<int>(sound));
  if (!source) return;
  if (!isEnabled) {
    if (source->isPlaying()) source->Stop();
    return;
  }
  source->Play();
}

}  // namespace sv
