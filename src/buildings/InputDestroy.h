#pragma once

#include <memory>

#include "input/InputMode.h"
#include "platform/render/Material.h"
#include "platform/scene/Object.h"

namespace sv {

class BuildingBase;
class Button;
class Camera;
class InputTouch;
class ParticleSystem;

// Demolition: a tap marks a building with the demolition look, the destroy button removes it
// (nothing is refunded), leaving the mode gives the marked building its look back.
class InputDestroy : public InputMode {
 public:
  static constexpr float kRayLength = 100.0f;

  inline static InputDestroy* Instance = nullptr;

  Ref<InputTouch> inputTouch;
  int targetLayerMask = 0;
  std::shared_ptr<Material> destroyMaterial;
  Ref<Button> destroyButton;
  Ref<ParticleSystem> destroyParticle;
  Ref<Camera> mainCamera;  // Camera::main() when unset
  Ref<BuildingBase> selectedBuilding;

  void OnTap();
  // Marks `building` (as a tap on it does).
  void SelectBuilding(BuildingBase* building);
  void DestroyBuilding();
  void DeselectBuilding();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  void OnDeselectMode() override { DeselectBuilding(); }

 private:
  int tapToken_ = -1;
  Ref<InputTouch> subscribed_;
};

}  // namespace sv
