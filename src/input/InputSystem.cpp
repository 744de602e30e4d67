#include "input/InputSystem.h"

#include "input/BaseInputMode.h"
#include "input/InputTouch.h"
#include "persistence/Settings.h"
#include "persistence/WorldSelector.h"
#include "planet/Planet.h"
#include "player/Player.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Footprint.h"
#include "platform/physics/Physics.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "core/IObjectClickable.h"
#include "platform/input/Input.h"

namespace sv {

Transform* InputSystem::TargetCamera() {
  return instance && instance->virtualCamera ? instance->virtualCamera->Follow() : nullptr;
}

void InputSystem::SetTargetCamera(Transform* target) {
  if (!instance || !instance->virtualCamera) return;
  instance->virtualCamera->SetFollow(target);
  instance->virtualCamera->SetLookAt(target);
}

void InputSystem::Awake() {
  if (instance && instance != this && !instance->IsDead()) {
    Destroy(this);
    return;
  }
  instance = this;
  BaseInputMode::InitializeInputMode(this);
  BaseInputMode::SetDefaultMode(this);
}

void InputSystem::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void InputSystem::OnEnable() {
  if (touchField && tapToken_ < 0) {
    subscribedTo_ = touchField;
    tapToken_ = touchField->OnTouchUp.Subscribe([this] { OnTap(); });
  }
}

void InputSystem::OnDisable() {
  if (subscribedTo_ && tapToken_ >= 0 && !subscribedTo_->IsDead())
    subscribedTo_->OnTouchUp.Unsubscribe(tapToken_);
  tapToken_ = -1;
  subscribedTo_ = nullptr;
}

void InputSystem::Start() {
  if (instance != this) return;
  BaseInputMode::SelectMode(this);
  playtime_ = StartCoroutine(WorldSelector::CountPlaytime());
}

void InputSystem::Update() {
  if (instance != this || !virtualCamera) return;
  if (currentPlayer) {
    if (Planet* planet = currentPlayer->GetCurrentPlanet()) {
      const bool flying = flightMode && flightMode->ModeEnabled();
      const float zoom = touchField ? touchField->GetZoomValue() : 0.0f;
      const float height = flying ? zoom + kFlightHeight : std::max(kMinFootHeight, zoom + kFootHeight);
      _targetDistance = height + planet->GetRadius();
      if (!flying) FollowWalk();
    }
  }
  if (touchField) {
    const float sensitivity = Settings::Data().sensitivity;
    const Vector2 drag = touchField->GetDeltaDrag();
    virtualCamera->m_YAxis.inputAxisValue = drag.y * sensitivity;
    virtualCamera->m_XAxis.inputAxisValue = drag.x * sensitivity;
  }
  const float dt = Time::deltaTime();
  virtualCamera->cameraDistance +=
      (_targetDistance - virtualCamera->cameraDistance) * Mathf::Clamp01(20.0f * dt);
  // Upright, the lens keeps the landscape view's width: with the same vertical angle a phone
  // held upright saw a strip a little wider than the astronaut's reach.
  float fov = TargetFOV;
  if (Screen::height() > Screen::width() && Screen::width() > 0) {
    const float half = std::tan(TargetFOV * 0.5f * kDeg2Rad) * Screen::height() / Screen::width();
    fov = std::min(75.0f, 2.0f * std::atan(half) * kRad2Deg);
  }
  virtualCamera->m_Lens.FieldOfView +=
      (fov - virtualCamera->m_Lens.FieldOfView) * Mathf::Clamp01(5.0f * dt);
}

// The camera does not chase every step, but a walk that leaves the middle of the view is
// followed, so the astronaut never mines at the planet's rim out of sight.
void InputSystem::FollowWalk() {
  if (!ModeEnabled() || IsTurningCamera() || (touchField && touchField->isDrag)) return;
  Camera* camera = mainCamera.get();
  if (!camera || !currentPlayer->agent || currentPlayer->agent->currentSpeed() < 0.5f) return;
  const Vector3 s = camera->WorldToScreenPoint(currentPlayer->GetPosition());
  const Vector2 half(Screen::width() * 0.5f, Screen::height() * 0.5f);
  if (half.x <= 0 || half.y <= 0) return;
  const Vector2 off = (Vector2(s.x, s.y) - half) / half;
  if (s.z > 0 && std::abs(off.x) < kFollowMargin && std::abs(off.y) < kFollowMargin) return;
  FollowCamera(currentPlayer->GetPosition(), 1.0f);
}

void InputSystem::OnTap() {
  if (!touchField || touchField->GetDragDistance() >= kTapMaxDrag || !ModeEnabled()) return;
  Camera* camera = mainCamera.get();
  if (!camera || !currentPlayer) return;
  const Ray ray = camera->ScreenPointToRay(Input::mousePosition());
  RaycastHit hit;
  if (!Physics::Raycast(ray.origin, ray.direction, hit, kTapRayLength, targetLayerMask)) return;
  currentPlayer->destinationEvent = nullptr;
  currentPlayer->arrivalDistance = Player::kArriveDistance;
  GameObject& hitObject = hit.collider->gameObject();
  Vector3 destination = hit.point;
  if (auto* clickable = hitObject.GetComponentInParent<IObjectClickable>()) {
    clickable->OnClick();
    if (!clickable->CanWalk()) return;
    currentPlayer->destinationEvent = clickable->OnDestinatedEvent();
    // The clickable's own object stands on the ground at the object's middle; the tapped
    // collider may be a part above it (a beacon's lamp), and the walk ends at the edge of
    // what the object covers, so arrival counts from its footprint.
    auto* root = dynamic_cast<Component*>(clickable);
    GameObject& object = root ? root->gameObject() : hitObject;
    destination = object.transform().position();
    const Quaternion rotation = object.transform().rotation();
    std::optional<IObjectClickable::Footprint>& cached = clickable->footprint;
    if (!cached || cached->position != destination || cached->rotation != rotation) {
      Vector3 up = destination;
      if (Planet* planet = currentPlayer->GetCurrentPlanet()) up = planet->GetNormalFromPoint(destination);
      cached = IObjectClickable::Footprint{destination, rotation, SolidFootprintRadius(object, destination, up)};
    }
    currentPlayer->arrivalDistance = Player::kArriveDistance + cached->radius;
  } else if (Planet* planet = currentPlayer->GetCurrentPlanet()) {
    // Ground he cannot get onto (a plateau top, a pocket below a cliff): he walks to the
    // nearest point he can reach, and the marker shows that point rather than the tap.
    if (auto reachable = planet->NearestReachablePoint(currentPlayer->GetPosition(), destination);
        reachable && glm::length(*reachable - destination) > kReachSlack)
      destination = *reachable;
  }
  currentPlayer->SetDestination(destination);
  currentPlayer->UnsetDestinationResource();
}

void InputSystem::FollowCamera(const Vector3& target, float delay) {
  if (turn_) StopCoroutine(turn_);
  turn_ = StartCoroutine(CameraTurn(target, delay));
}

void InputSystem::ShowMyLocation() {
  if (currentPlayer) FollowCamera(currentPlayer->GetPosition(), 1.0f);
}

Vector2 InputSystem::FollowAngles(const Vector3& target, const Vector3& centre,
                                  const Vector3& forward) {
  Vector3 d = target - centre;
  d = glm::length(d) > 0.00001f ? d / glm::length(d) : Vector3(0);
  const Vector3 flat{d.x, 0.0f, d.z};
  float h = Vec3::SignedAngle(forward, flat, {0, 1, 0});
  if (h < 0) h += 360.0f;
  h += 180.0f;
  float v = 0.0f;
  if (glm::length(flat) * glm::length(d) >= 1e-15f) v = Vec3::Angle(flat, d);
  if (d.y < 0) v = -v;
  return {h, Mathf::Clamp(v, -90.0f, 90.0f)};
}

Routine InputSystem::CameraTurn(Vector3 target, float delay) {
  VirtualCamera* rig = virtualCamera;
  if (!rig) co_return;
  const float h0 = rig->m_XAxis.value, v0 = rig->m_YAxis.value;
  rig->m_XAxis.value = 0.0f;
  rig->m_YAxis.value = 0.0f;
  co_await EndOfFrame{};

  Planet* planet = currentPlayer ? currentPlayer->GetCurrentPlanet() : nullptr;
  const Vector3 centre = planet ? planet->transform().position() : Vector3(0);
  // Where the rig aims at angles (0, 0): the placed camera's forward, or the rig's own aim
  // when no camera has been placed.
  Vector3 forward = rig->AimRotation() * Vector3(0, 0, 1);
  if (Camera* camera = mainCamera.get()) forward = camera->transform().forward();
  const Vector2 goal = FollowAngles(target, centre, forward);
  rig->m_XAxis.value = h0;
  rig->m_YAxis.value = v0;
  co_await EndOfFrame{};

  float timer = 0.0f;
  const float threshold = 0.1f;
  while (true) {
    if (!(timer < delay)) break;
    timer += Time::deltaTime();
    const float t = Mathf::Clamp01(timer / delay);
    const float dh = Mathf::DeltaAngle(rig->m_XAxis.value, goal.x);
    const float dv = Mathf::DeltaAngle(rig->m_YAxis.value, goal.y);
    if (std::abs(dh) < threshold && std::abs(dv) < threshold) break;
    rig->m_XAxis.value += t * dh;
    rig->m_YAxis.value += t * dv;
    co_await EndOfFrame{};
  }
  rig->m_XAxis.value = goal.x;
  rig->m_YAxis.value = goal.y;
  turn_ = {};
}

}  // namespace sv
