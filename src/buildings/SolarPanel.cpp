#include "buildings/SolarPanel.h"

#include "buildings/ElectricityBase.h"
#include "platform/effects/FeedbackPlayer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneObjects.h"

namespace sv {

Vector3 SunForward() {
  // The scene's "Sun" object carries the light's direction on its forward axis; without one
  // the renderer's sunlight is the same direction.
  static Ref<GameObject> sun;
  if (!sun || sun->IsDestroyPending()) {
    sun.Reset();
    for (auto& go : SceneObjects::All())
      if (go->name == "Sun" && !go->IsDestroyPending()) {
        sun.Reset(go.get());
        break;
      }
  }
  return sun ? sun->transform().forward() : RenderSettings::sunDirection;
}

bool SolarPanel::SunVisible(const Vector3& sunForward, const Vector3& up) const {
  return -glm::dot(sunForward, up) > sunVisibilityThreshold;
}

void SolarPanel::Check(bool repeat) {
  ElectricityBase* source = electricityBase.get();
  if (!source || !source->IsInitialized()) return;
  const bool visible = SunVisible(SunForward(), transform().up());
  if (visible) {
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
