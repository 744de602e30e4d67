/*
 * Turns taps into a marked building and removes that building on request. OnTap casts a ray from
 * the camera and passes the building it hits to SelectBuilding, which keeps it in
 * selectedBuilding; DestroyBuilding and DeselectBuilding act on that one reference. Selecting
 * enables the destroy button and deselecting disables it.
 */
#include "buildings/InputDestroy.h"

#include "buildings/BuildingBase.h"
#include "input/BaseInputMode.h"
#include "input/InputTouch.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace sv {

void InputDestroy::Awake() {
  Instance = this;
  BaseInputMode::InitializeInputMode(this);
}

void InputDestroy::OnEnable() {
  if (InputTouch* t = inputTouch.get()) {
    // Remembers the object subscribed to, so OnDisable unsubscribes from it even if inputTouch
    // points elsewhere by then.
    subscribed_.Reset(t);
    tapToken_ = t->OnTouchUp.Subscribe([this] { OnTap(); });
  }
}

void InputDestroy::OnDisable() {
  if (InputTouch* t = subscribed_.get()) t->OnTouchUp.Unsubscribe(tapToken_);
  subscribed_.Reset();
  tapToken_ = -1;
}

void InputDestroy::OnDestroy() {
  // Another instance may have taken the slot in its Awake and must keep it.
  if (Instance == this) Instance = nullptr;
}

void InputDestroy::OnTap() {
  if (!ModeEnabled()) return;
  Camera* camera = mainCamera ? mainCamera.get() : Camera::main();
  if (!camera) return;
  const Ray ray = camera->ScreenPointToRay(Input::mousePosition());
  RaycastHit hit;
  if (!Physics::Raycast(ray.origin, ray.direction, hit, kRayLength, targetLayerMask)) return;
  // The collider may sit on a child of the building, so the search goes up through the parents.
  auto* building = hit.collider->gameObject().GetComponentInParent<BuildingBase>();
  if (!building || !building->IsInitialized()) return;
  SelectBuilding(building);
}

void InputDestroy::SelectBuilding(BuildingBase* building) {
  if (!building) return;
  if (BuildingBase* previous = selectedBuilding.get(); previous && previous != building)
    previous->ResetMaterial();
  selectedBuilding.Reset(building);
  building->SetMaterial(destroyMaterial);
  if (Button* b = destroyButton.get()) b->interactable = true;
}

void InputDestroy::DestroyBuilding() {
  BuildingBase* building = selectedBuilding.get();
  if (!building || building->IsRemoved()) return;
  if (ParticleSystem* fx = destroyParticle.get()) {
    // The effect takes its place before Demolish, while the building still stands there.
    fx->transform().SetPosition(building->transform().position());
    fx->Play();
  }
  building->Demolish();
  DeselectBuilding();
}

void InputDestroy::DeselectBuilding() {
  if (BuildingBase* building = selectedBuilding.get(); building && !building->IsRemoved())
    building->ResetMaterial();
  selectedBuilding.Reset();
  if (Button* b = destroyButton.get()) b->interactable = false;
}

}  // namespace sv
