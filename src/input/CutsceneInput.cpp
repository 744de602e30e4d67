/*
 * Runs a cutscene from start to handover. Starting it hides the player, selects this mode and
 * plays the timeline. Both kinds of skip end in DisableCutscene, which finishes the timeline and
 * passes on to StopCutscene to give back input, player and camera.
 */
#include "input/CutsceneInput.h"

#include "guidance/BlinkUI.h"
#include "input/BaseInputMode.h"
#include "input/InputSystem.h"
#include "player/Player.h"
#include "platform/log/Log.h"
#include "platform/scene/ClassInstance.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/Timeline.h"

namespace sv {

void CutsceneInput::Awake() {
  ClaimNewestInstance(Instance, this);
  BaseInputMode::InitializeInputMode(this);
}

void CutsceneInput::OnDestroy() { ReleaseInstance(Instance, this); }

void CutsceneInput::StartCutscene() {
  Log::Info("Start cutscene...");
  if (isPlaying_) return;
  isPlaying_ = true;
  // Rearms the skip for this playback; SkipCutscene ignores repeated calls until then.
  skiped = false;
  if (GameObject* camera = cutsceneCamera.get()) camera->SetActive(true);
  if (GameObject* props = cutsceneObjects.get()) props->SetActive(true);
  if (Player::Instance) Player::Instance->gameObject().SetActive(false);
  BaseInputMode::SelectMode(this);
  if (director) director->Play();
}

void CutsceneInput::SkipCutscene(bool _invokeEvent) {
  if (skiped) return;
  skiped = true;
  invokeEvent = _invokeEvent;
  if (director) director->Pause();
  if (!invokeEvent) {
    DisableCutscene();
    return;
  }
  BlinkUI::Play(kBlinkSeconds);
  // The switch comes 0.7 seconds in, before the 1.0 second given to the blink has run out.
  Invoke("DisableCutscene", kDisableDelay, [this] { DisableCutscene(); });
}

void CutsceneInput::DisableCutscene() {
  isPlaying_ = false;
  if (director) {
    // Jumping to the end and evaluating there applies the timeline's final state even when it was
    // cut short.
    director->SetTime(director->duration());
    director->Evaluate();
  }
  if (GameObject* camera = cutsceneCamera.get()) camera->SetActive(false);
  StopCutscene();
}

void CutsceneInput::StopCutscene() {
  BaseInputMode::DeselectMode(this);
  if (Player::Instance) {
    Player::Instance->gameObject().SetActive(true);
    if (InputSystem::instance)
      InputSystem::instance->FollowCamera(Player::Instance->GetPosition(), 0.5f);
  }
  // Invoked last, so listeners find the mode deselected and the player active again.
  if (invokeEvent) onCutsceneEnded.Invoke();
}

}  // namespace sv
