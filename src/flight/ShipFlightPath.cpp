#include "flight/ShipFlightPath.h"

#include "buildings/BuildingBase.h"
#include "core/Sounds.h"
#include "guidance/BlinkUI.h"
#include "guidance/Toast.h"
#include "planet/Planet.h"
#include "planet/PlanetGenerator.h"
#include "planet/PlanetManager.h"
#include "player/Player.h"
#include "platform/audio/AudioSource.h"
#include "platform/loc/Localization.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "services/AdsManager.h"
#include "services/AudioManager.h"

namespace sv {

Vector3 ShipFlightPath::returnCircleDirection(float Radius, const Vector3& point,
                                              const Quaternion& angle) {
  return point + (angle * Vec3::up()) * Radius;
}

Vector3 ShipFlightPath::Circle(float r, float theta) const {
  const Vector3 c = currentPlanet ? currentPlanet->transform().position() : Vec3::zero();
  return returnCircleDirection(r, c, startRotation * Quat::AngleAxis(-theta, Vec3::forward()));
}

Quaternion ShipFlightPath::AlignedAlong(const Vector3& d) {
  return Quat::LookRotation(d, Vec3::up()) * Quat::AngleAxis(90.0f, Vec3::right());
}

void ShipFlightPath::LandingPose(const Planet& planet, const Vector3& p,
                                 const Vector3& positionOffset, const Vector3& rotationOffset,
                                 Vector3& position, Quaternion& rotation) {
  const Vector3 n = planet.GetNormalFromPoint(p);
  // At a pole the normal is world up itself; the look rotation then turns straight from
  // forward onto it, so the pose stays defined there.
  const Quaternion look = Quat::LookRotation(n, Vec3::up());
  position = p + look * positionOffset;
  rotation = look * Quat::Euler(rotationOffset);
}

Planet* ShipFlightPath::landingPlanet() const { return landingPlanet_.get(); }

void ShipFlightPath::SetRocketPose(const Vector3& position, const Quaternion& rotation) {
  if (GameObject* rocket = currentRocket.get())
    rocket->transform().SetPositionAndRotation(position, rotation);
}

void ShipFlightPath::InitializePath(Planet* planet, GameObject* rocket) {
  if (!planet || !rocket) return;
  isInitialized = true;
  startPoint = rocket->transform().position();
  const Vector3 c = planet->transform().position();
  const Vector3 n = Vec3::Normalize(startPoint - c);
  startRotation = AlignedAlong(n);
  transform().SetRotation(startRotation);
  currentPlanet.Reset(planet);
  currentRocket.Reset(rocket);
  distanceFromPlanetToShip = Vec3::Distance(c, startPoint);
  flightType_ = flightType::takeoff;
}

void ShipFlightPath::TakeOff() {
  Planet* from = Player::Instance ? Player::Instance->GetCurrentPlanet() : nullptr;
  // The planet the ship stands on when the player's planet is not known yet.
  if (!from) from = PlanetManager::GetNearPlanet(transform().position());
  InitializePath(from, &gameObject());
  for (const Ref<AudioSource>& source : audioSources)
    if (AudioSource* s = source.get()) s->Play();
  if (takeOff_) StopCoroutine(takeOff_);
  takeOff_ = StartCoroutine(TakeOffRoutine());
}

void ShipFlightPath::FlightToPlanet(Planet* newPlanet) {
  if (!newPlanet || landing_.IsRunning() || flightType_ != flightType::orbit) return;
  landingPlanet_.Reset(newPlanet);
  landing_ = StartCoroutine(LandingRoutine(Ref<Planet>(newPlanet)));
}

Routine ShipFlightPath::TakeOffRoutine() {
  AdsManager::ShowUpperBanner();
  float timer = 0.0f;
  const float R = currentPlanet ? currentPlanet->GetRadius() : 0.0f;
  const float orbit = R + kOrbitHeight;
  const float A = debugPathDistance;
  const Vector3 e = Vec3::Normalize(Circle(orbit, A) - Circle(orbit, 0.95f * A));
  const Quaternion endRotation = AlignedAlong(e);
  co_await EndOfFrame{};
  while (true) {
    timer += Time::deltaTime();
    const float u = timer / kTakeOffSeconds;
    takeoffValue = u;
    const float c = takeOffCurve.Evaluate(u);
    const float r = distanceFromPlanetToShip + (orbit - distanceFromPlanetToShip) * Mathf::Clamp01(u);
    SetRocketPose(Circle(r, A * c), Quat::Lerp(startRotation, endRotation, u));
    if (!(timer < kTakeOffSeconds)) break;
    co_await EndOfFrame{};
  }
  orbit_ = StartCoroutine(OrbitRoutine());
  takeOff_ = {};
}

Routine ShipFlightPath::OrbitRoutine() {
  AdsManager::ShowInterstitial();
  flightType_ = flightType::orbit;
  float angle = 0.0f;
  co_await EndOfFrame{};
  const float R = currentPlanet ? currentPlanet->GetRadius() : 0.0f;
  const float orbit = R + kOrbitHeight;
  const float A = debugPathDistance;
  while (true) {
    angle += kOrbitSpeed * Time::deltaTime();
    const Vector3 p = Circle(orbit, A + angle);
    const Vector3 q = Circle(orbit, A + angle + kOrbitLead);
    SetRocketPose(p, AlignedAlong(Vec3::Normalize(q - p)));
    co_await EndOfFrame{};
  }
}

bool ShipFlightPath::DrawLandingPoint(const Planet& planet, Vector3& p) const {
  p = planet.GetRandomLandHit();
  // A planet without walkable ground answers with its own centre, wherever it stands in
  // the system: that is no place to land.
  const Vector3 c = planet.transform().position();
  const float R = planet.GetRadius();
  if (!(R > 0.0f) || Vec3::Distance(p, c) < kCentreShare * R) return false;
  // The draw lies on the sphere of the planet's radius; the ship stands on the ground the
  // player walks, as drawn (the walkable mesh lies a little under it).
  p = planet.NearestMainGroundPoint(p);
  const Vector3 n = planet.GetNormalFromPoint(p);
  RaycastHit hit;
  if (Physics::Raycast(p + n * 4.0f, -n, hit, 8.0f, Layers::Mask(PlanetGenerator::kSurfaceLayer),
                       false))
    p = hit.point;
  return true;
}

Vector3 ShipFlightPath::StepOutPoint(const Planet& planet, const Vector3& at) const {
  const Vector3 n = planet.GetNormalFromPoint(at);
  // Beside the hatch, on the ground: never inside the hull, where taps would find the ship.
  Vector3 side = Vec3::Normalize(Vec3::ProjectOnPlane(transform().rotation() * Vec3::forward(), n));
  if (Vec3::SqrMagnitude(side) == 0.0f) side = Vec3::Normalize(Vec3::ProjectOnPlane(Vec3::right(), n));
  if (Vec3::SqrMagnitude(side) == 0.0f) side = Vec3::forward();
  return at + side * kStepOutDistance;
}

Routine ShipFlightPath::LandingRoutine(Ref<Planet> newPlanet) {
  BlinkUI::Play(kBlinkSeconds);
  co_await Seconds{kBlinkWait};
  Planet* planet = newPlanet.get();
  Vector3 p{0, 0, 0};
  bool found = false;
  // Drawn while the orbit goes on: a planet with no ground to land on leaves the ship
  // circling where it was, and the player can choose again.
  for (int draw = 0; planet && draw < kLandingDraws; ++draw) {
    if ((found = DrawLandingPoint(*planet, p))) break;
    co_await EndOfFrame{};
    planet = newPlanet.get();
  }
  if (!found) {
    AudioManager::PlaySound(Sounds::error);
    Toast::ShowToast(Localization::Get("nolandsite"), 2.0f);
    landing_ = {};
    co_return;
  }

  if (orbit_) StopCoroutine(orbit_);
  orbit_ = {};
  flightType_ = flightType::landing;
  float timer = 0.0f;
  BuildingBase* building = GetComponentInParent<BuildingBase>();
  Vector3 end;
  Quaternion rotation;
  LandingPose(*planet, p, building ? building->positionOffset : Vec3::zero(),
              building ? building->rotationOffset : Vec3::zero(), end, rotation);
  const Vector3 start = end + planet->GetNormalFromPoint(p) * kLandingHeight;
  transform().SetPositionAndRotation(start, rotation);
  if (Player::Instance) Player::Instance->SetDestination(end);

  while (timer < kLandingSeconds - 0.02f) {
    co_await EndOfFrame{};
    timer = Mathf::Clamp(timer + Time::deltaTime(), 0.0f, kLandingSeconds);
    takeoffValue = 1.0f - timer / kLandingSeconds;
    transform().SetPosition(start + (end - start) * Mathf::Clamp01(timer / kLandingSeconds));
  }
  transform().SetPosition(end);
  if (AudioSource* engine = audioSources[1].get()) engine->Stop();
  // The ship now stands on this planet like a building placed there.
  if (building) building->currentPlanet = newPlanet;
  landing_ = {};
  if (Player::Instance && newPlanet) Player::Instance->EnterPlanet(newPlanet.get(), StepOutPoint(*newPlanet, end));
}

}  // namespace sv
