#pragma once

namespace sv {

class AudioManager;
class Transform;

// The objects that live for the whole run, made by the first scene that starts (the menu,
// or a gameplay scene started on its own): the loading sequence and its screen, the toast,
// the dialog and the blink, the ad and analytics services with the ad overlay and the
// banner strip, the sound cues and the music. Also wires the class-wide hooks of the lower
// modules to them (world selection's menu, loading and ad calls; settings' render scale and
// mixer outputs).
// Calling it again while they live changes nothing.
void BuildServicesObjects();

// The sound cues and the music loop (AudioManager with one source per cue), living for the
// whole run. Made with the other service objects; a gameplay scene started on its own makes
// it alone. Nothing happens while one lives. Returns the live one.
AudioManager* BuildAudioManager(Transform* parent = nullptr);

}  // namespace sv
