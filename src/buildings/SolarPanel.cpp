/*
 * Checks on each update whether sunlight meets the panel's face and sets GenerateEnergy on its
 * source, whose generation loop reads the flag before each interval.
 */
#include "buildings/SolarPanel.h"

#include "buildings/ElectricityBase.h"
#include "planet/Sun.h"
#include "platform/effects/FeedbackPlayer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"

namespace sv {

Vector3 SunForward() {
  // Without a sun in the scene (tools, tests) the renderer's sunlight has the same direction.
  return Sun::Instance ? Sun::Instance->Forward() : RenderSettings::sunDirection;
}

bool SolarPanel::SunVisible(const Vector3& sunForward, const Vector3& up) const {
  // For unit vectors this is the cosine of the angle between the face's normal and the sun, so a
  // threshold of 0.5 means less than 60 degrees.
  return -glm::dot(sunForward, up) > sunVisibilityThreshold;
}

void SolarPanel::Check(bool repeat) {
  ElectricityBase* source = electricityBase.get();
  if (!source || !source->IsInitialized()) return;
  const bool visible = SunVisible(SunForward(), transform().up());
  if (visible) {
    // GenerateEnergy doubles as the last known state, so without repeat the animation plays on a
    // change and not on each update.
    if (repeat || !source->GenerateEnergy) {
      source->GenerateEnergy = true;
      if (FeedbackPlayer* anim = openAnim.get()) anim->Play();
    }
  } else if (repeat || source->GenerateEnergy) {
    source->GenerateEnergy = false;
    if (FeedbackPlayer* anim = closeAnim.get()) anim->Play();
  }
}

void SolarPanel::Update() {
  Check(false);
}

}  // namespace sv
