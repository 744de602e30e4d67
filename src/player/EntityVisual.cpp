/*
 * Records which clip is wanted during the frame and starts a cross-fade in LateUpdate, only when
 * the player's current clip is a different one.
 */
#include "player/EntityVisual.h"

#include "platform/anim/AnimationPlayer.h"
#include "platform/render/ParticleSystem.h"

namespace sv {

void EntityVisual::SetRun(bool state) { wanted_ = state ? animations.run : animations.idle; }

void EntityVisual::SetRightHold(bool state) {
  wanted_ = state ? animations.rightHold : animations.idle;
}

void EntityVisual::PlayHealAnimation() {
  if (healAnimation) healAnimation->Play();
}

void EntityVisual::LateUpdate() {
  AnimationPlayer* player = animations.player;
  if (player && player->currentClip() != wanted_) player->CrossFade(wanted_, crossFade);
}

}  // namespace sv
