/*
 * Turns touch and wheel input into motion of a virtual camera rig. Update gathers the frame's
 * drag, pinch and scroll, moves the wanted distance, and hands the drag to the rig's axes. The
 * rig's own distance only trails the wanted one, so other code can change the distance or its
 * limits between frames.
 */
#include "scenes/OrbitControl.h"

#include "platform/app/App.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UI.h"

namespace sv {

OrbitControl* OrbitControl::Create(Transform& target, Camera* camera, float distance,
                                   float pitch) {
  GameObject* rigObject = GameObject::Create("Orbit Camera");
  auto* rig = rigObject->AddComponent<VirtualCamera>();
  rig->SetFollow(&target);
  rig->SetLookAt(&target);
  rig->cameraDistance = distance;
  rig->m_XAxis.value = 180.0f;
  rig->m_YAxis.value = pitch;
  rig->m_Lens.FieldOfView = 40.0f;
  rig->outputCamera.Reset(camera);
  auto* control = rigObject->AddComponent<OrbitControl>();
  control->rig = rig;
  control->distance = distance;
  return control;
}

void OrbitControl::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) App::Quit();
  tracker_.UpdateFromInput();
  PinchSample pinch = ReadPinch();
  // Drags that start on a panel belong to the panel.
  bool overUI = Input::touchCount() > 0 && UI::IsPointerOverUI(Input::GetTouch(0).position);
  Vector2 drag = Input::touchCount() == 1 && !overUI ? tracker_.frameDelta() : Vector2(0);
  if (pinch.active) distance -= pinch.change() * 0.08f;
  distance -= Input::mouseScrollDelta().y * 2.0f;
  distance = Mathf::Clamp(distance, minDistance, maxDistance);
  if (!rig) return;
  rig->m_XAxis.inputAxisValue = drag.x * dragSpeed;
  rig->m_YAxis.inputAxisValue = -drag.y * dragSpeed;
  // Closes a share of the gap per frame: about a sixth at 1/60 s. From 0.1 s up the clamp holds
  // the share at 1, so a slow frame lands on the target instead of passing it.
  rig->cameraDistance += (distance - rig->cameraDistance) * Mathf::Clamp01(10 * Time::deltaTime());
}

}  // namespace sv
