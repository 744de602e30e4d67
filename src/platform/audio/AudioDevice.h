#pragma once


namespace sv {

class AudioSource;

// The sound device behind every AudioSource. Opened once at start-up; when there is no
// device (no sound hardware, SDL_AUDIODRIVER=dummy, or a headless run) the game runs silent
// and says so once in the log. Sources keep their playing state either way, so game logic
// and tests behave the same with and without sound.
class AudioDevice {
 public:
  // True if a real device is open. `silent` forces the silent mode.
  static bool Open(bool silent = false);
  static void Close();
  static bool IsOpen();
  // Increases on every open, so clips know when their device copy is stale.
  static int Generation();
  static int OutputFrequency();
  static int OutputChannels();
  static unsigned short OutputFormat();

  // Source side: plays `source`'s clip from its start on a free channel, returning the
  // channel, or -1 when silent or out of channels. Channel calls by a source that no longer
  // owns the channel (it was reused) do nothing.
  static int Play(AudioSource& source, float gain);
  static void Stop(const AudioSource& source, int channel);
  static void SetChannelGain(const AudioSource& source, int channel, float gain);
};

}  // namespace sv
