/*
 * Turns cue names into synthesised clips. The patch functions only describe a sound as a list of
 * voices; Clip finds the patch for a name, has Synth render it and caches the result under that
 * name. The typed overloads, Music and Rain all go through Clip by name, so they share one cache
 * and one lock.
 */
#include "services/SoundBank.h"

#include <map>
#include <mutex>

#include "platform/audio/AudioClip.h"

namespace sv {
namespace {

using W = Waveform;

// Sets only what nearly every voice varies and leaves envelope, filter and modulation at the
// SynthVoice defaults. Times are in seconds and pitches in hertz; noise voices pass 0 as they have
// no pitch.
SynthVoice V(W wave, float start, float duration, float freq, float volume, float freqEnd = 0) {
  SynthVoice v;
  v.wave = wave;
  v.start = start;
  v.duration = duration;
  v.frequency = freq;
  v.frequencyEnd = freqEnd;
  v.volume = volume;
  return v;
}

// With a sustain of 0 the voice dies away during its decay instead of holding, so callers keep the
// decay a little shorter than the duration, as in 0.04 of 0.05 s for the click. It overwrites all
// four envelope fields, so any change to them must come after this call.
SynthVoice Pluck(SynthVoice v, float decay) {
  v.attack = 0.003f;
  v.decay = decay;
  v.sustain = 0.0f;
  v.release = 0.01f;
  return v;
}

SynthVoice Filtered(SynthVoice v, float cutoff) {
  v.lowpass = cutoff;
  return v;
}

// Counts from A4: N(3) is the C above it and N(12) is one octave up.
float N(int semitones) { return Synth::Note(semitones); }

}  // namespace

SynthPatch SoundBank::Patch(Sounds cue) {
  SynthPatch p;
  auto& v = p.voices;
  // There is no default case: a cue without its own case would give a patch with no voices.
  switch (cue) {
    case Sounds::click:  // a short bright tick
      v.push_back(Pluck(V(W::Sine, 0, 0.05f, 1800, 0.6f, 1500), 0.04f));
      break;
    case Sounds::error:  // two low buzzy steps down
      for (int i = 0; i < 2; ++i) {
        // The second step starts at 0.13 s, just after the first ends at 0.12 s. From 311 to 233
        // Hz is a fall of five semitones.
        SynthVoice s = V(W::Square, i * 0.13f, 0.12f, i == 0 ? 311 : 233, 0.35f);
        s.duty = 0.3f;
        s.lowpass = 2500;
        v.push_back(s);
      }
      break;
    case Sounds::clickButton:  // a soft wooden tap
      v.push_back(Pluck(V(W::Triangle, 0, 0.08f, 880, 0.6f, 700), 0.06f));
      v.push_back(Filtered(Pluck(V(W::Noise, 0, 0.02f, 0, 0.2f), 0.015f), 4000));
      break;
    case Sounds::buildSound:  // three hammer knocks on a low thump
      for (int i = 0; i < 3; ++i) {
        // Each knock is a noise burst over a sine falling from 160 to 90 Hz. The sine lasts 0.12
        // s, the spacing of the knocks, so it ends as the next one starts.
        v.push_back(Filtered(Pluck(V(W::Noise, i * 0.12f, 0.08f, 0, 0.7f), 0.07f), 1200));
        v.push_back(Pluck(V(W::Sine, i * 0.12f, 0.12f, 160, 0.5f, 90), 0.1f));
      }
      break;
    case Sounds::rockBroke:  // a crunchy burst falling to a rumble
      v.push_back(Filtered(Pluck(V(W::Noise, 0, 0.45f, 0, 0.9f), 0.4f), 900));
      v.push_back(Pluck(V(W::Sine, 0, 0.5f, 90, 0.5f, 40), 0.45f));
      v.push_back(Filtered(Pluck(V(W::Noise, 0.05f, 0.1f, 0, 0.5f), 0.08f), 5000));
      break;
    case Sounds::craftSound:  // a rising major arpeggio
      for (int i = 0; i < 4; ++i) {
        // C, E, G and the C above. The notes start 0.07 s apart but last 0.22 s, so they ring into
        // each other.
        static const int steps[] = {3, 7, 10, 15};
        v.push_back(Pluck(V(W::Triangle, i * 0.07f, 0.22f, N(steps[i]), 0.45f), 0.2f));
      }
      break;
    case Sounds::newQuest: {  // a little fanfare
      static const int steps[] = {-2, 3, 7};
      static const float at[] = {0, 0.12f, 0.24f};
      // G, C and E. The first two last 0.14 s against a spacing of 0.12 s and so run slightly into
      // the next; the last is held for 0.45 s.
      for (int i = 0; i < 3; ++i) {
        SynthVoice s = V(W::Square, at[i], i == 2 ? 0.45f : 0.14f, N(steps[i]), 0.25f);
        s.duty = 0.25f;
        s.lowpass = 3000;
        s.sustain = 0.6f;
        v.push_back(s);
      }
      // N(19) lies an octave above the last step, N(7), and starts and ends with it.
      SynthVoice shine = V(W::Sine, 0.24f, 0.45f, N(19), 0.15f);
      shine.vibratoRate = 6, shine.vibratoDepth = 0.3f;
      v.push_back(shine);
      break;
    }
    case Sounds::fuel:  // bubbles: quick upward blips
      // The starting pitches run 220, 260, 300, 220, 260 Hz, so the blips differ while all rise to
      // 650.
      for (int i = 0; i < 5; ++i)
        v.push_back(Pluck(V(W::Sine, i * 0.09f, 0.08f, 220 + 40 * (i % 3), 0.5f, 650), 0.07f));
      break;
    case Sounds::spell: {  // a shimmering rise
      for (int i = 0; i < 3; ++i) {
        // The factor is 1, 1.5 and 2, so the voices start at 600, 900 and 1200 Hz and each
        // doubles. They keep the same intervals all the way up.
        SynthVoice s = V(W::Sine, i * 0.05f, 0.8f, 600 * (1 + i * 0.5f), 0.22f, 1200 * (1 + i * 0.5f));
        s.attack = 0.15f, s.sustain = 0.8f, s.release = 0.3f;
        s.vibratoRate = 9, s.vibratoDepth = 0.4f;
        v.push_back(s);
      }
      break;
    }
    case Sounds::boxBreak:  // a bright crack and a falling splinter
      v.push_back(Filtered(Pluck(V(W::Noise, 0, 0.12f, 0, 0.9f), 0.1f), 6000));
      v.push_back(Pluck(V(W::Saw, 0, 0.3f, 240, 0.35f, 70), 0.28f));
      v.push_back(Filtered(Pluck(V(W::Noise, 0.1f, 0.15f, 0, 0.4f), 0.12f), 2500));
      break;
    case Sounds::wormhit: {  // a heavy, dull blow
      SynthVoice s = Pluck(V(W::Square, 0, 0.3f, 95, 0.6f, 45), 0.28f);
      s.lowpass = 600;
      v.push_back(s);
      v.push_back(Filtered(Pluck(V(W::Noise, 0, 0.18f, 0, 0.7f), 0.15f), 700));
      break;
    }
    case Sounds::notification:  // a two-note chime
      v.push_back(Pluck(V(W::Sine, 0, 0.35f, N(12), 0.45f), 0.33f));
      v.push_back(Pluck(V(W::Sine, 0.15f, 0.45f, N(19), 0.45f), 0.43f));
      break;
    case Sounds::blueprint: {  // a sweep up with sparkles
      SynthVoice s = V(W::Saw, 0, 0.45f, 300, 0.25f, 1500);
      s.lowpass = 2000, s.sustain = 0.8f, s.release = 0.1f;
      v.push_back(s);
      // The sparkles start at 0.2, 0.28, 0.36 and 0.44 s, each three semitones above the last,
      // over the end of the sweep.
      for (int i = 0; i < 4; ++i)
        v.push_back(Pluck(V(W::Sine, 0.2f + i * 0.08f, 0.15f, N(24 + i * 3), 0.2f), 0.12f));
      break;
    }
    case Sounds::checkpoint:  // a bell with its overtones
      for (int i = 0; i < 3; ++i) {
        // Overtones that are not whole multiples give the metallic ring. Higher ones are weaker
        // and shorter: volumes 0.45, 0.225 and 0.15, decays 0.95, 0.475 and about 0.32 s.
        static const float ratio[] = {1, 2.76f, 5.4f};
        v.push_back(Pluck(V(W::Sine, 0, 1.0f, 660 * ratio[i], 0.45f / (i + 1)), 0.95f / (i + 1)));
      }
      break;
    case Sounds::opendrop: {  // a latch: click, clack, hiss
      SynthVoice a = Pluck(V(W::Square, 0, 0.06f, 220, 0.35f), 0.05f);
      SynthVoice b = Pluck(V(W::Square, 0.08f, 0.08f, 330, 0.35f), 0.07f);
      a.lowpass = b.lowpass = 1800;
      v.push_back(a);
      v.push_back(b);
      // Starts while the clack still sounds, until 0.16 s, and its slower attack lets it swell out
      // from under it.
      SynthVoice hiss = V(W::Noise, 0.12f, 0.3f, 0, 0.2f);
      hiss.lowpass = 3000, hiss.attack = 0.05f, hiss.release = 0.2f;
      v.push_back(hiss);
      break;
    }
    case Sounds::wormdie: {  // a long falling groan
      SynthVoice s = V(W::Saw, 0, 1.0f, 320, 0.4f, 55);
      s.lowpass = 1200, s.attack = 0.05f, s.sustain = 0.8f, s.release = 0.4f;
      s.vibratoRate = 7, s.vibratoDepth = 1.0f;
      v.push_back(s);
      break;
    }
    case Sounds::shockHit: {  // an electric zap
      SynthVoice s = V(W::Square, 0, 0.3f, 1200, 0.3f, 250);
      // A vibrato this fast is heard as roughness rather than as a swing in pitch.
      s.vibratoRate = 45, s.vibratoDepth = 3.0f, s.release = 0.1f;
      v.push_back(s);
      SynthVoice crackle = V(W::Noise, 0, 0.25f, 0, 0.35f);
      crackle.tremoloRate = 30, crackle.tremoloDepth = 0.9f;
      v.push_back(crackle);
      break;
    }
  }
  return p;
}

SynthPatch SoundBank::LoopPatch(LoopSounds cue) {
  // One second that repeats without a seam: steady voices over the whole length.
  SynthPatch p;
  p.length = 1.0f;
  if (cue == LoopSounds::rock) {
    SynthVoice grind = V(W::Noise, 0, 1.0f, 0, 0.5f);
    // The envelope is flat because a fade at either end would be heard as a dip at each repeat.
    grind.lowpass = 700, grind.attack = 0, grind.decay = 0, grind.sustain = 1, grind.release = 0;
    // The rate must be a whole number of swings per loop, here 8 in one second, or the volume
    // would jump at the seam. The same holds for the 110 cycles of the hum.
    grind.tremoloRate = 8, grind.tremoloDepth = 0.6f;
    SynthVoice hum = V(W::Saw, 0, 1.0f, 110, 0.15f);
    hum.lowpass = 500, hum.attack = 0, hum.decay = 0, hum.sustain = 1, hum.release = 0;
    p.voices = {grind, hum};
  } else {
    // Any loop cue other than rock gets this patch.
    SynthVoice rustle = V(W::Noise, 0, 1.0f, 0, 0.35f);
    rustle.lowpass = 5000, rustle.attack = 0, rustle.decay = 0, rustle.sustain = 1,
    rustle.release = 0;
    rustle.tremoloRate = 3, rustle.tremoloDepth = 0.8f;
    SynthVoice hum = V(W::Sine, 0, 1.0f, 330, 0.1f);
    hum.attack = 0, hum.decay = 0, hum.sustain = 1, hum.release = 0;
    p.voices = {rustle, hum};
  }
  return p;
}

SynthPatch SoundBank::MusicPatch() {
  // Four bars of C - G - Am - F at 96 beats a minute: a soft pad, a walking bass and a
  // pentatonic melody that never leaves the chord's tones on the beat.
  SynthPatch p;
  // One beat is 0.625 s, so the sixteen beats of the tune last 10 s.
  const float beat = 60.0f / 96.0f;
  const int bars = 4;
  p.length = bars * 4 * beat;
  // Chords as semitones from A4.
  static const int chords[4][3] = {{-9, -5, -2}, {-14, -10, -7}, {-12, -9, -5}, {-16, -12, -9}};
  // One row per bar, eight half-beat notes each, counted in semitones from A4 like the chords.
  static const int melody[4][8] = {
      {3, 7, 10, 7, 5, 3, 0, 3}, {10, 7, 5, 2, 5, 7, 10, 12},
      {12, 10, 7, 3, 5, 7, 3, 0}, {0, 3, 5, 7, 8, 7, 5, 3}};
  for (int bar = 0; bar < bars; ++bar) {
    const float t0 = bar * 4 * beat;
    for (int n : chords[bar]) {
      SynthVoice pad = V(W::Sine, t0, 4 * beat, N(n), 0.09f);
      pad.attack = 0.3f, pad.decay = 0.5f, pad.sustain = 0.7f, pad.release = 0.4f;
      pad.vibratoRate = 4.5f, pad.vibratoDepth = 0.05f;
      p.voices.push_back(pad);
    }
    for (int b = 0; b < 4; ++b) {
      // The chord's first note an octave down, with the fifth above it on every second beat. In
      // the first bar that alternates between -21 and -14, a C and a G.
      int root = chords[bar][0] - 12 + (b % 2 == 1 ? 7 : 0);
      SynthVoice bass = Pluck(V(W::Triangle, t0 + b * beat, beat * 0.9f, N(root), 0.28f), beat * 0.8f);
      p.voices.push_back(bass);
    }
    for (int k = 0; k < 8; ++k) {
      // Each note fills 0.45 of a beat in a slot of 0.5, which leaves a short gap between notes.
      SynthVoice m = V(W::Square, t0 + k * beat * 0.5f, beat * 0.45f, N(melody[bar][k]), 0.07f);
      m.duty = 0.25f, m.lowpass = 1800;
      m.attack = 0.01f, m.decay = 0.15f, m.sustain = 0.4f, m.release = 0.08f;
      p.voices.push_back(m);
    }
  }
  p.gain = 0.8f;
  return p;
}

SynthPatch SoundBank::RainPatch() {
  // Two seconds that repeat without a seam: a steady hiss of rain over a softer rumble,
  // breathing once per loop, and a few drops close by.
  SynthPatch p;
  p.length = 2.0f;
  auto steady = [](SynthVoice v) {
    v.attack = 0, v.decay = 0, v.sustain = 1, v.release = 0;
    return v;
  };
  SynthVoice hiss = steady(Filtered(V(W::Noise, 0, 2.0f, 0, 0.32f), 4200));
  // Half a swing per second is one whole swing in the two-second loop, so the end meets the start.
  hiss.tremoloRate = 0.5f, hiss.tremoloDepth = 0.2f;
  SynthVoice rumble = steady(Filtered(V(W::Noise, 0, 2.0f, 0, 0.3f), 500));
  p.voices = {hiss, rumble};
  // Pairs of start time and pitch, unevenly spaced. The last drop ends at 1.78 s, so none is cut
  // off at the seam.
  const float drops[][2] = {{0.13f, 1900}, {0.52f, 1500}, {0.97f, 2200}, {1.31f, 1700}, {1.72f, 2000}};
  for (const auto& d : drops)
    p.voices.push_back(Pluck(V(W::Sine, d[0], 0.06f, d[1], 0.07f, d[1] * 0.55f), 0.04f));
  p.gain = 0.7f;
  return p;
}

std::shared_ptr<AudioClip> SoundBank::Clip(const std::string& name) {
  static std::map<std::string, std::shared_ptr<AudioClip>> cache;
  static std::mutex mutex;
  // Held during synthesis too, so two threads asking for one name never render it twice. The price
  // is that a request for a cached clip waits while another is being made.
  std::lock_guard lock(mutex);
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<AudioClip> clip;
  if (auto cue = SoundFromName(name)) {
    clip = Synth::MakeClip(name, Patch(*cue), 1 + static_cast<uint32_t>(*cue));
  } else if (auto loop = LoopSoundFromName(name)) {
    clip = Synth::MakeClip(name, LoopPatch(*loop), 101 + static_cast<uint32_t>(*loop));
  } else if (name == "music") {
    clip = Synth::MakeClip(name, MusicPatch(), 1000);
  } else if (name == "rain") {
    clip = Synth::MakeClip(name, RainPatch(), 2000);
  } else {
    // Leaves before the cache is written, so unknown names do not pile up in it.
    return nullptr;
  }
  cache[name] = clip;
  return clip;
}

// Goes by the cue's name, so SoundName and SoundFromName must agree; a name that does not map back
// is not found as a cue.
std::shared_ptr<AudioClip> SoundBank::Clip(Sounds cue) { return Clip(std::string(SoundName(cue))); }
std::shared_ptr<AudioClip> SoundBank::Clip(LoopSounds cue) {
  return Clip(std::string(LoopSoundName(cue)));
}
std::shared_ptr<AudioClip> SoundBank::Music() { return Clip(std::string("music")); }
std::shared_ptr<AudioClip> SoundBank::Rain() { return Clip(std::string("rain")); }

}  // namespace sv
