/*
 * Opens the SDL_mixer output and plays clips on its channels, recording which source last started
 * each one. The shared state sits in one Device that D() creates on first use. Play does nothing
 * until Open has succeeded. Stop and SetChannelGain check the record first, so a source holding an
 * old channel number leaves the channel's new owner alone.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"

namespace sv {
namespace {

struct Device {
  bool open = false;
  bool silentLogged = false;
  int generation = 0;
  int frequency = 44100;
  int channels = 2;
  Uint16 format = AUDIO_S16SYS;
  // Indexed by mixer channel; the pointers are only compared, never followed. An entry outlives
  // the end of its sound, until Stop, a new sound on that channel or Close replaces it.
  std::vector<const AudioSource*> owners;
};

Device& D() {
  static Device d;
  return d;
}

void Silent(const std::string& why) {
  Device& d = D();
  if (d.silentLogged) return;
  d.silentLogged = true;
  Log::Info("Audio: " + why + "; the game runs silent");
}

bool Owns(const AudioSource& s, int ch) {
  Device& d = D();
  return d.open && ch >= 0 && ch < static_cast<int>(d.owners.size()) && d.owners[ch] == &s;
}

}  // namespace

bool AudioDevice::Open(bool silent) {
  Device& d = D();
  if (d.open) return true;
  if (silent) {
    Silent("headless run");
    return false;
  }
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver && std::strcmp(driver, "dummy") == 0) {
    Silent("dummy audio driver");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Silent(std::string("no sound device (") + SDL_GetError() + ")");
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Silent(std::string("no sound device (") + Mix_GetError() + ")");
    // Undoes the SDL_InitSubSystem call above, so a failed open leaves no reference to the
    // subsystem behind.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // The device may run with other settings than those requested, so the actual ones are read back.
  // AudioClip converts to just the two formats accepted below.
  Mix_QuerySpec(&freq, &format, &channels);
  if (format != AUDIO_S16SYS && format != AUDIO_F32SYS) {
    Silent("unsupported device sample format");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  d.frequency = freq;
  d.format = format;
  d.channels = channels;
  d.owners.assign(Mix_AllocateChannels(32), nullptr);
  d.open = true;
  // Close leaves this number alone, so after a reopen it differs from the one clips stored and
  // they rebuild their chunks.
  ++d.generation;
  Log::Info("Audio: " + std::to_string(freq) + " Hz, " + std::to_string(channels) + " channels");
  return true;
}

void AudioDevice::Close() {
  Device& d = D();
  d.silentLogged = false;  // a later open reports again
  if (!d.open) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  d.open = false;
  d.owners.clear();
}

bool AudioDevice::IsOpen() { return D().open; }
int AudioDevice::Generation() { return D().generation; }
int AudioDevice::OutputFrequency() { return D().frequency; }
int AudioDevice::OutputChannels() { return D().channels; }
unsigned short AudioDevice::OutputFormat() { return D().format; }

int AudioDevice::Play(AudioSource& source, float gain) {
  Device& d = D();
  if (!d.open || !source.clip) return -1;
  Mix_Chunk* chunk = source.clip->Chunk();
  if (!chunk) return -1;
  // Locked, so the channel never plays a moment at a stale level.
  SDL_LockAudio();
  int ch = Mix_PlayChannel(-1, chunk, source.loop ? -1 : 0);
  if (ch < 0) {
    // Every channel busy: make room rather than drop the cue.
    int n = Mix_AllocateChannels(static_cast<int>(d.owners.size()) * 2);
    d.owners.resize(n, nullptr);
    ch = Mix_PlayChannel(-1, chunk, source.loop ? -1 : 0);
  }
  if (ch >= 0) {
    // A gain of 0.5 becomes 64 of the mixer's 128 steps; anything above 1 plays at full volume.
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Takes the channel from its previous source, whose later calls with this number then fail in
    // Owns.
    d.owners[ch] = &source;
  }
  SDL_UnlockAudio();
  return ch;
}

void AudioDevice::Stop(const AudioSource& source, int ch) {
  if (!Owns(source, ch)) return;
  Mix_HaltChannel(ch);
  D().owners[ch] = nullptr;
}

void AudioDevice::SetChannelGain(const AudioSource& source, int ch, float gain) {
  if (!Owns(source, ch)) return;
  Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace sv
