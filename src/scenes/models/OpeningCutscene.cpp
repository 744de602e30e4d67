/*
 * Stages the opening cutscene in two steps that share one static CutsceneStage. BuildCutsceneStage
 * fills it with a camera rig and props under two inactive roots, which nothing here switches on.
 * BuildOpeningTimeline then reads the shots from content, works out the flight paths from the
 * first planet's spawn point and the sun, and returns the tracks, signals and activation spans
 * that drive those same objects. It has to run second, once a planet exists; otherwise it returns
 * a timeline with a duration and no tracks. Shots with a shake power reach the camera through a
 * signal that starts CutsceneShake.
 */
#include "scenes/models/OpeningCutscene.h"

#include <cmath>
#include <string>

#include "content/ContentDatabase.h"
#include "core/Sounds.h"
#include "planet/Planet.h"
#include "planet/PlanetManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/timeline/Timeline.h"
#include "scenes/models/AstronautModel.h"
#include "scenes/models/GameplayProps.h"
#include "scenes/models/PlayerObject.h"
#include "services/AudioManager.h"

namespace sv {
namespace {

// A small tremble of the cutscene camera, started by the shots that carry a shake power.
class CutsceneShake : public Component {
 public:
  // A new call restarts the full 0.8 s even while an earlier tremble is running, and its power
  // replaces the old one.
  void Shake(float power) {
    power_ = power;
    left_ = kLength;
  }
  // Writes the camera's local rotation only, while the timeline moves the parent rig, so the
  // tremble adds to the shot's aim instead of overwriting it. When the time is up the rotation
  // goes back to identity, so no tilt is left over.
  void LateUpdate() override {
    if (left_ <= 0) {
      transform().SetLocalRotation({1, 0, 0, 0});
      return;
    }
    left_ -= Time::deltaTime();
    // The strength fades linearly to zero: a power of 2 gives at most 0.5 degrees at the start and
    // 0.25 with 0.4 s left.
    const float k = power_ * 0.25f * Mathf::Clamp01(left_ / kLength);
    const float t = Time::time() * 40.0f;
    transform().SetLocalEulerAngles({std::sin(t) * k, std::cos(t * 1.3f) * k, 0});
  }

 private:
  static constexpr float kLength = 0.8f;
  float power_ = 0, left_ = 0;
};

}  // namespace

CutsceneStage& Stage() {
  static CutsceneStage stage;
  return stage;
}

void BuildCutsceneStage(Transform* root, const Vector3& sunPosition) {
  CutsceneStage& s = Stage();
  // The static outlives a scene, so references kept from an earlier one are dropped first.
  s = {};
  s.sunPosition = sunPosition;
  GameObject* rig = GameObject::Create("CutsceneCamera", root, false);
  GameObject* cam = GameObject::Create("Camera", &rig->transform());
  auto* camera = cam->AddComponent<Camera>();
  camera->depth = 10;
  camera->fieldOfView = 50;
  camera->farClipPlane = 3000;
  camera->backgroundColor = {0.01f, 0.015f, 0.04f, 1};
  cam->AddComponent<CutsceneShake>();
  s.rig.Reset(rig);
  s.camera.Reset(cam);

  GameObject* props = GameObject::Create("CutsceneObjects", root, false);
  s.props.Reset(props);
  Transform* p = &props->transform();
  const Color32 hull{200, 205, 215}, dark{60, 64, 76}, glow{255, 120, 40};
  // Modelled with the nose towards +z and the glowing blocks at -z, since the timeline turns +z
  // along the flight.
  s.ship.Reset(MeshObject("survey_ship", p,
                          PropMesh()
                              .Box({-1.2f, -0.8f, -4}, {1.2f, 0.8f, 3}, hull)
                              .Ball({0, 0, 3.2f}, {1.1f, 0.75f, 1.8f}, 0, hull)
                              .Box({-5, -0.15f, -2}, {5, 0.15f, 0.5f}, dark)
                              .Box({-0.6f, 0.6f, 1.5f}, {0.6f, 1.1f, 2.8f}, {120, 200, 255})
                              .Box({-1.6f, -0.5f, -5}, {-0.6f, 0.5f, -3.8f}, glow)
                              .Box({0.6f, -0.5f, -5}, {1.6f, 0.5f, -3.8f}, glow)
                              .Finish("survey_ship"),
                          Material::Create(ShaderKind::Lit)));
  s.capsule.Reset(MeshObject("lander_capsule", p,
                             PropMesh()
                                 .Cylinder({0, -0.8f, 0}, 0.6f, 1.1f, 1.1f, 8, dark)
                                 .Cylinder({0, -0.2f, 0}, 1.4f, 1.1f, 0.35f, 8, hull)
                                 .Box({-0.3f, 0.2f, 0.85f}, {0.3f, 0.6f, 1.0f}, {120, 200, 255})
                                 .Finish("lander_capsule"),
                             Material::Create(ShaderKind::Lit)));
  // A child of the capsule, so it needs no transform track of its own and shows only while the
  // capsule is active too.
  GameObject* trail = GameObject::Create("fire_trail", &s.capsule->transform());
  trail->transform().SetLocalPosition({0, -0.8f, 0});
  trail->transform().SetLocalEulerAngles({90, 0, 0});
  auto* fire = trail->AddComponent<ParticleSystem>();
  fire->main.startLifetime = 0.8f;
  fire->main.startSpeed = 6;
  fire->main.startSize = 0.8f;
  fire->main.startColor = {1.0f, 0.5f, 0.15f, 1};
  fire->emission.rateOverTime = 80;
  fire->colorOverLifetime.enabled = true;
  fire->colorOverLifetime.color = Gradient::Two({1, 0.8f, 0.3f, 1}, {0.4f, 0.1f, 0.05f, 0});
  s.trail.Reset(trail);
  // The inner ring starts at radius 0, which makes it a full disc, and the rim begins at 2.2 where
  // the disc ends.
  s.crater.Reset(MeshObject(
      "impact_crater", p,
      PropMesh().Ring({0, 0.22f, 0}, 0.0f, 2.2f, 12, {45, 40, 38}).Ring({0, 0.28f, 0}, 2.2f, 3.0f, 12, {90, 80, 70})
          .Finish("impact_crater"),
      Material::Create(ShaderKind::Lit)));
  GameObject* smoke = GameObject::Create("smoke", p);
  auto* puff = smoke->AddComponent<ParticleSystem>();
  puff->main.startLifetime = 3;
  puff->main.startSpeed = 1.2f;
  puff->main.startSize = 1.6f;
  puff->main.startColor = {0.55f, 0.55f, 0.58f, 0.7f};
  puff->emission.rateOverTime = 18;
  puff->colorOverLifetime.enabled = true;
  puff->colorOverLifetime.color = Gradient::Two({0.6f, 0.6f, 0.62f, 0.7f}, {0.8f, 0.8f, 0.8f, 0});
  puff->shape.shape = ParticleShape::Hemisphere;
  puff->shape.radius = 1.5f;
  s.smoke.Reset(smoke);
  GameObject* castaway = GameObject::Create("castaway", p);
  // Dressed from the same saved skin as the player object, so the cutscene shows the player's own
  // astronaut.
  WearSavedSkin(*AstronautModel::Create(&castaway->transform()));
  s.castaway.Reset(castaway);
}

std::shared_ptr<Timeline> BuildOpeningTimeline() {
  const CutsceneDef& def = ContentDatabase::Game().Cutscene();
  CutsceneStage& s = Stage();
  auto tl = std::make_shared<Timeline>();
  tl->duration = def.Duration;
  Planet* planet = PlanetManager::Instance && !PlanetManager::Instance->planets.empty()
                       ? PlanetManager::Instance->planets.front()
                       : nullptr;
  if (!planet || !s.rig) return tl;
  const Vector3 centre = planet->transform().position();
  const float radius = planet->GetRadius();
  const Vector3 spawn = planet->planetSpawnpoint ? planet->planetSpawnpoint->position()
                                                 : centre + Vector3(0, radius, 0);
  const Vector3 up = Vec3::Normalize(spawn - centre);
  // Level at the spawn point and square to the sun, which makes `ahead` below the sun's direction
  // flattened onto the ground. With the sun straight above or below the spawn point the cross
  // product vanishes, so a fixed axis is used.
  Vector3 side = Vec3::Normalize(glm::cross(up, Vec3::Normalize(s.sunPosition - centre)));
  if (!std::isfinite(side.x) || glm::length(side) < 0.5f) side = {1, 0, 0};
  const Vector3 ahead = glm::cross(side, up);
  const Quaternion standUp = Quat::LookRotation(ahead, up);
  // The capsule comes down a few steps from the spawn point, so the astronaut climbs out
  // beside it and the crater stays as a landmark next to where play begins.
  const Vector3 impact = spawn - ahead * 3.5f;

  // Where the props are: the ship crosses high over the spawn side, the capsule falls from
  // it to the spawn point.
  const Vector3 shipA = centre + up * (radius + 70) - side * 120.0f;
  const Vector3 shipB = centre + up * (radius + 45) + side * 15.0f;
  const Vector3 shipC = centre + up * (radius + 40) + side * 160.0f;
  // Tilted about 19 degrees from the spawn's vertical, so the capsule comes in on a slant.
  const Vector3 fallMid = centre + Vec3::Normalize(up * 1.0f + side * 0.35f) * (radius + 14);
  // Parked at shipA until 4 s, then 7 s to shipB and 8 s to shipC; at 7.5 s it is halfway along
  // the first leg.
  auto shipAt = [&](float t) {
    if (t <= 4) return shipA;
    if (t <= 11) return Vec3::Lerp(shipA, shipB, (t - 4) / 7);
    return Vec3::Lerp(shipB, shipC, (t - 11) / 8);
  };
  // Leaves from shipB, where the ship is at 11 s, so the drop begins at the ship. It ends 0.8
  // above the impact point because the hull reaches 0.8 below the capsule's origin.
  auto capsuleAt = [&](float t) {
    if (t <= 11) return shipB;
    if (t <= 15) return Vec3::Lerp(shipB, fallMid, (t - 11) / 4);
    if (t <= 19) return Vec3::Lerp(fallMid, impact + up * 0.8f, (t - 15) / 4);
    return impact + up * 0.8f;
  };
  auto focusAt = [&](const std::string& focus, float t) {
    if (focus == "sun") return s.sunPosition;
    if (focus == "survey_ship") return shipAt(t);
    if (focus == "lander_capsule" || focus == "fire_trail") return capsuleAt(t);
    if (focus == "player") return spawn + up * 1.0f;
    return impact;
  };
  // `t` is the time in the whole cutscene and places the props; `u` runs from 0 to 1 over the shot
  // and drives the camera's own moves. A name not listed gives a view from 20 above the spawn
  // point.
  auto cameraAt = [&](const CutsceneShotDef& shot, float t, float u) {
    const std::string& c = shot.Camera;
    if (c == "system_wide_push_in")
      return centre + Vec3::Normalize(-up * 0.2f + side * 0.3f + Vec3::Normalize(centre - s.sunPosition)) *
                          Mathf::Lerp(520.0f, 300.0f, u);
    if (c == "side_tracking") return shipAt(t) + ahead * 30.0f + up * 6.0f;
    if (c == "cockpit_close") return shipAt(t) + ahead * 6.0f + up * 2.0f + side * 5.0f;
    // Despite its name this one is measured from the capsule, which is at shipB until 11 s.
    if (c == "behind_ship") return capsuleAt(t) - side * 14.0f + up * 8.0f;
    if (c == "low_over_plateaus") return capsuleAt(t) + ahead * 18.0f + up * 4.0f;
    if (c == "ground_at_spawn") return impact + up * 2.5f + ahead * 14.0f + side * 6.0f;
    if (c == "rise_behind_player")
      return spawn - ahead * Mathf::Lerp(5.0f, 9.0f, u) + up * Mathf::Lerp(1.8f, 9.0f, u);
    // Starts where rise_behind_player ends, 9 back and 9 up, so the two join without a jump when
    // played in a row.
    if (c == "planet_view_framing") {
      const Vector3 from = spawn - ahead * 9.0f + up * 9.0f;
      const Vector3 to = centre + up * (radius + 25.0f);
      return Vec3::Lerp(from, to, u);
    }
    return spawn + up * 20.0f;
  };

  // Keys only at shot boundaries, and the props keyed at the same times: every track eases
  // the same way between keys, so a camera riding along with a prop keeps it in frame.
  Timeline::TransformTrack cam{s.rig};
  for (const CutsceneShotDef& shot : def.shots) {
    for (int k = 0; k <= 2; k += 2) {
      const float u = k / 2.0f;
      // The closing key sits 1 ms early so that it never shares a time with the next shot's
      // opening key, and the view cuts instead of gliding. A shot from 4 s lasting 7 s is keyed at
      // 4 and 10.999.
      const float t = shot.Start + shot.Duration * u - (k == 2 ? 0.001f : 0.0f);
      const Vector3 at = cameraAt(shot, t, u);
      Vector3 look = focusAt(shot.Focus, t) - at;
      if (shot.Camera == "planet_view_framing") look = Vec3::Lerp(focusAt(shot.Focus, t), centre, u) - at;
      cam.keys.push_back({t, at, Quat::LookRotation(look, up)});
    }
    if (shot.Shake > 0 || !shot.Sound.empty()) {
      const float power = shot.Shake;
      const std::string sound = shot.Sound;
      Ref<GameObject> camera = s.camera;
      // The signal fires after this function has returned, so the lambda holds its own copies, and
      // it checks that the camera still exists.
      tl->signals.push_back({shot.Start, [power, sound, camera] {
                               if (power > 0 && camera)
                                 if (auto* shake = camera->GetComponent<CutsceneShake>()) shake->Shake(power);
                               if (auto cue = SoundFromName(sound)) AudioManager::PlaySound(*cue);
                             }});
    }
  }
  tl->transforms.push_back(cam);

  Timeline::TransformTrack ship{s.ship};
  for (float t : {0.0f, 4.0f, 8.0f, 11.0f, 19.0f}) {
    const Vector3 dir = Vec3::Normalize(shipAt(t + 0.5f) - shipAt(t));
    ship.keys.push_back({t, shipAt(t), Quat::LookRotation(dir, up)});
  }
  tl->transforms.push_back(ship);
  Timeline::TransformTrack capsule{s.capsule};
  for (float t : {0.0f, 11.0f, 15.0f, 19.0f, 28.0f}) {
    // The small upward term keeps the direction from being zero while the capsule is at rest, as
    // it is before 11 s.
    const Vector3 dir = Vec3::Normalize(capsuleAt(t + 0.5f) - capsuleAt(t) + up * 0.01f);
    capsule.keys.push_back({t, capsuleAt(t), t >= 19 ? standUp : Quat::LookRotation(up, -dir)});
  }
  tl->transforms.push_back(capsule);
  tl->transforms.push_back({s.crater, {{0, impact, standUp}}});
  tl->transforms.push_back({s.smoke, {{0, impact, standUp}}});
  // The impact point is 3.5 behind the spawn point, so the walk from 1.6 in front of it covers 1.9
  // in 4 s.
  tl->transforms.push_back(
      {s.castaway, {{22, impact + ahead * 1.6f, standUp}, {26, spawn, standUp}}});

  // These times follow the paths above: 11 is the release and 19 the landing, when the trail stops
  // and the crater and smoke appear, so they must change together. Only the crater has the last
  // flag set, as the prop that stays once play begins.
  tl->activations.push_back({s.ship, 4, 19, false});
  tl->activations.push_back({s.capsule, 4, 26, false});
  tl->activations.push_back({s.trail, 11, 19, false});
  tl->activations.push_back({s.crater, 19, def.Duration, true});
  tl->activations.push_back({s.smoke, 19, 26, false});
  tl->activations.push_back({s.castaway, 22, def.Duration, false});
  return tl;
}

}  // namespace sv
