/*
 * Assembles the playable astronaut and supplies two helpers for other astronaut models, one for
 * idle limb motion and one for the saved skin. BuildPlayerObject keeps its root inactive while it
 * adds the model, clips, navigation, line renderers and particles, hands the pieces to the Player
 * component, and activates the root last. The clips are generated in code: KeyParts samples a
 * function of the phase for every limb, and paths such as "Astronaut/<part>" tie the keys to the
 * model's children. Renaming the model object therefore means changing the clip paths too.
 */
#include "scenes/models/PlayerObject.h"

#include <cmath>
#include <functional>

#include <memory>
#include <string>

#include "content/PlayerDef.h"
#include "menu/SkinCostumization.h"
#include "planet/Planet.h"
#include "player/AIPlanetPath.h"
#include "player/EntityVisual.h"
#include "player/Player.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Json.h"
#include "platform/storage/Prefs.h"
#include "scenes/models/AstronautModel.h"
#include "scenes/models/GameplayProps.h"
#include "scenes/models/SkinPalette.h"

namespace sv {
namespace {

std::shared_ptr<AnimationClip> Clip(const char* name, float length) {
  auto clip = std::make_shared<AnimationClip>(name, AnimationClip::WrapMode::Loop);
  clip->SetLength(length);
  return clip;
}

// Keys the limbs and the head of `clip` at `count` + 1 even steps over its length, each from
// a function of the phase in [0, 1) to Euler angles; every clip keys every part, so a cross
// fade never leaves a limb where another clip put it.
void KeyParts(AnimationClip& clip, const std::string& body, int count, float length,
              const std::function<Vector3(const std::string& part, float phase)>& angles) {
  for (const char* part : {AstronautModel::kLeftLeg, AstronautModel::kRightLeg,
                           AstronautModel::kLeftArm, AstronautModel::kRightArm,
                           AstronautModel::kHead})
    for (int i = 0; i <= count; ++i) {
      // The phase does reach 1 at the last key, so an angle function has to return to its starting
      // value there or the loop will jump. Whole periods of a sine do this. With 8 steps over 4 s
      // the keys are 0.5 s apart.
      const float phase = static_cast<float>(i) / count;
      clip.AddRotationKey(body + "/" + part, phase * length, angles(part, phase));
    }
}

// Comparing through std::string matches the text; two const char* would compare addresses.
bool Is(const std::string& part, const char* name) { return part == name; }

constexpr float kTau = 6.2831853f;

// Standing: the arms sway a little, the head looks about, over 4 s.
void KeyIdleParts(AnimationClip& clip, const std::string& body) {
  KeyParts(clip, body, 8, 4.0f, [&](const std::string& part, float phase) {
    // Two sways for each turn of the head. At 0.5 s the phase is 1/8 and the sway is at its peak
    // of 1, while the head has turned about 9.9 of its 14 degrees.
    const float sway = std::sin(phase * kTau * 2.0f);
    if (Is(part, AstronautModel::kHead)) return Vector3(-3.0f * sway, 14.0f * std::sin(phase * kTau), 0);
    if (Is(part, AstronautModel::kLeftArm)) return Vector3(-3.0f * sway, 0, -5.0f - 2.0f * sway);
    if (Is(part, AstronautModel::kRightArm)) return Vector3(3.0f * sway, 0, 5.0f + 2.0f * sway);
    // The legs are keyed at rest, which brings them back after a run.
    return Vector3(0);
  });
}

void AddAstronautClips(AnimationPlayer& player, const std::string& body) {
  // Idle: breathing, arms swaying a little, the head looking about.
  auto idle = Clip("idle", 4.0f);
  // Two breaths in 4 s, in step with the two arm sways. The first and last keys match so the loop
  // closes.
  idle->AddPositionKey(body, 0, {0, 0, 0}).AddPositionKey(body, 1, {0, 0.025f, 0})
      .AddPositionKey(body, 2, {0, 0, 0}).AddPositionKey(body, 3, {0, 0.025f, 0})
      .AddPositionKey(body, 4, {0, 0, 0});
  idle->AddScaleKey(body, 0, {1, 1, 1}).AddScaleKey(body, 1, {1.01f, 1.02f, 1.01f})
      .AddScaleKey(body, 2, {1, 1, 1}).AddScaleKey(body, 3, {1.01f, 1.02f, 1.01f})
      .AddScaleKey(body, 4, {1, 1, 1});
  // Keys that hold still are needed as well: they clear the lean that the run and mining clips
  // give the body.
  idle->AddRotationKey(body, 0, Vector3(0)).AddRotationKey(body, 4, Vector3(0));
  KeyIdleParts(*idle, body);

  // Run: legs stride, arms swing against them, the body bobs and leans into it.
  auto run = Clip("run", 0.5f);
  for (int i = 0; i <= 4; ++i) {
    const float t = i * 0.125f;
    // The body rises at the odd keys, 0.125 and 0.375 s, when the legs are spread widest, and
    // rolls 5 degrees to alternate sides there.
    run->AddPositionKey(body, t, {0, (i % 2) ? 0.14f : 0.0f, 0});
    run->AddRotationKey(body, t, Vector3(12.0f, 0, (i == 1) ? 5.0f : (i == 3) ? -5.0f : 0.0f));
  }
  run->AddScaleKey(body, 0, {1, 1, 1});
  KeyParts(*run, body, 8, 0.5f, [&](const std::string& part, float phase) {
    const float swing = std::sin(phase * kTau);
    if (Is(part, AstronautModel::kLeftLeg)) return Vector3(-34.0f * swing, 0, 0);
    if (Is(part, AstronautModel::kRightLeg)) return Vector3(34.0f * swing, 0, 0);
    if (Is(part, AstronautModel::kLeftArm)) return Vector3(30.0f * swing, 0, -6.0f);
    if (Is(part, AstronautModel::kRightArm)) return Vector3(-30.0f * swing, 0, 6.0f);
    // Takes back 8 of the body's 12 degrees, leaving the head 4 forward.
    return Vector3(-8.0f, 0, 3.0f * swing);  // the head looks ahead, against the lean
  });

  // Mining: the right arm aims the laser forward, kicking a little; feet braced, the head
  // watching the ore, the left arm raised for balance.
  auto hold = Clip("rightHold", 0.6f);
  hold->AddPositionKey(body, 0, {0, 0, 0}).AddPositionKey(body, 0.3f, {0, 0.02f, 0})
      .AddPositionKey(body, 0.6f, {0, 0, 0});
  hold->AddRotationKey(body, 0, Vector3(-6, -14, 0)).AddRotationKey(body, 0.3f, Vector3(-7, -12, 0))
      .AddRotationKey(body, 0.6f, Vector3(-6, -14, 0));
  hold->AddScaleKey(body, 0, {1, 1, 1});
  KeyParts(*hold, body, 6, 0.6f, [&](const std::string& part, float phase) {
    const float kick = std::sin(phase * kTau);
    // Six steps don't land on the sine's peak, so the keyed kick is about 3.5 degrees and the arm
    // moves between roughly -81.5 and -74.5.
    if (Is(part, AstronautModel::kRightArm)) return Vector3(-78.0f + 4.0f * kick, 0, 4.0f);
    if (Is(part, AstronautModel::kLeftArm)) return Vector3(-24.0f, 0, -14.0f);
    if (Is(part, AstronautModel::kLeftLeg)) return Vector3(-6.0f, 0, -6.0f);
    if (Is(part, AstronautModel::kRightLeg)) return Vector3(8.0f, 0, 6.0f);
    // The 12 degrees of yaw nearly cancel the body's turn of 12 to 14 the other way, so the head
    // keeps facing forward.
    return Vector3(10.0f, 12.0f, 0);
  });
  player.AddClip(idle);
  player.AddClip(run);
  player.AddClip(hold);
  player.playAutomatically = "idle";
}

}  // namespace

// Keys only the limbs and head and nothing on the body itself, so the body's own position, turn
// and scale stay free for other code. `body` is the path from `holder` to the model.
void AnimateIdleLimbs(GameObject& holder, const std::string& body) {
  auto idle = Clip("idle", 4.0f);
  KeyIdleParts(*idle, body);
  auto* player = holder.AddComponent<AnimationPlayer>();
  player->AddClip(idle);
  player->playAutomatically = "idle";
}

void WearSavedSkin(MeshRenderer& renderer) {
  SkinCostumization::CharacterSkinData skin;
  Json j;
  // With nothing saved, or text that doesn't parse, the skin keeps its default values and the
  // colours are still applied.
  if (json::TryParse(Prefs::GetString(SkinCostumization::kPrefsKey), j)) json::Read(j, skin);
  auto colour = [](int id, int fallback) { return SkinPaletteColor(id, fallback); };
  // A copy of the list, edited and set back as a whole, so the slots other than body and visor
  // keep their materials. A renderer with too few slots is left as it is.
  auto materials = renderer.sharedMaterials;
  if (materials.size() > AstronautModel::kVisorSlot) {
    materials[AstronautModel::kBodySlot] = AstronautModel::ColorMaterial(colour(skin.bodyColor, 0));
    materials[AstronautModel::kVisorSlot] = AstronautModel::ColorMaterial(colour(skin.maskColor, 2));
    renderer.SetSharedMaterials(materials);
  }
}

// Needs a first planet whose spawn point is already set, as it is read without a check. The
// returned component belongs to the new "Player" object.
Player* BuildPlayerObject(Planet& firstPlanet, int graphIndex, const PlayerDef& def) {
  // Inactive until the end, so that no component starts before the references it uses are filled
  // in.
  GameObject* root = GameObject::Create("Player", nullptr, false);
  const Vector3 spawn = firstPlanet.planetSpawnpoint->position();
  // Turns the object's +y to the ground normal, so the astronaut stands upright anywhere on the
  // sphere.
  root->transform().SetPositionAndRotation(
      spawn, Quat::FromToRotation({0, 1, 0}, firstPlanet.GetNormalFromPoint(spawn)));

  GameObject* model = GameObject::Create("Model", &root->transform());
  MeshRenderer* body = AstronautModel::Create(&model->transform(), "Astronaut");
  WearSavedSkin(*body);
  auto* anim = model->AddComponent<AnimationPlayer>();
  AddAstronautClips(*anim, "Astronaut");

  // In the glove, so the laser leaves the hand wherever the arm points.
  Transform* rightArm = body->transform().Find(AstronautModel::kRightArm);
  GameObject* hand = GameObject::Create("RightHand", rightArm ? rightArm : &root->transform());
  // The first offset is in the arm's space. If the arm isn't found the hand hangs on the root
  // instead, at a fixed spot that doesn't follow the animation.
  hand->transform().SetLocalPosition(rightArm ? Vector3(0.0f, -0.64f, 0.1f) : Vector3(0.46f, 0.72f, 0.22f));
  GameObject* field = GameObject::Create("ForceField", &root->transform());
  field->transform().SetLocalPosition({0, 1.0f, 0});
  auto* forceField = field->AddComponent<ParticleForceField>();

  auto* agent = root->AddComponent<NavAgent>();
  agent->graphIndex = graphIndex;
  agent->speed = def.agentSpeed;
  agent->acceleration = 12.0f;
  // The agent only moves the object; AIPlanetPath below is given the root as the transform to
  // turn, and the two must not both steer it.
  agent->updateRotation = false;

  // The destination marker the agent follows, and what shows it.
  GameObject* destination = GameObject::Create("Destination");
  destination->transform().SetPosition(spawn);
  agent->SetTarget(&destination->transform());
  GameObject* marker = MeshObject(
      "DestinationMarker", nullptr,
      PropMesh().Ring({0, 0.08f, 0}, 0.35f, 0.6f, 16, {255, 255, 255}).Finish("DestinationMarker"),
      Unlit({0.3f, 0.95f, 1.0f, 1}));
  marker->SetActive(false);
  GameObject* targetMarker = MeshObject(
      "TargetResources", nullptr,
      PropMesh().Ring({0, 0.1f, 0}, 0.9f, 1.2f, 20, {255, 255, 255}).Finish("TargetResources"),
      Unlit({1.0f, 0.82f, 0.2f, 1}));
  targetMarker->SetActive(false);

  GameObject* pathObject = GameObject::Create("PathLine");
  auto* path = pathObject->AddComponent<LineRenderer>();
  path->startWidth = path->endWidth = 0.3f;
  path->startColor = {0.3f, 0.95f, 1.0f, 0.95f};
  path->endColor = {0.3f, 0.6f, 1.0f, 0.6f};
  path->SetSharedMaterial(Unlit(Color::white(), BlendMode::Transparent));

  GameObject* laserObject = GameObject::Create("Laser");
  auto* laser = laserObject->AddComponent<LineRenderer>();
  laser->startWidth = 0.12f;
  laser->endWidth = 0.22f;
  laser->startColor = {1.0f, 0.35f, 0.2f, 1};
  laser->endColor = {1.0f, 0.8f, 0.3f, 1};
  laser->SetSharedMaterial(Unlit(Color::white()));
  // Only the renderer is switched off, while the sparks at its end are a separate object that
  // starts inactive.
  laser->SetEnabled(false);
  GameObject* sparks = GameObject::Create("LaserEnd", nullptr, false);
  auto* laserEnd = sparks->AddComponent<ParticleSystem>();
  laserEnd->main.startLifetime = 0.4f;
  laserEnd->main.startSpeed = 3.0f;
  laserEnd->main.startSize = 0.15f;
  laserEnd->main.startColor = {1.0f, 0.75f, 0.3f, 1};
  laserEnd->emission.rateOverTime = 40;
  laserEnd->shape.shape = ParticleShape::Sphere;

  auto* planetPath = root->AddComponent<AIPlanetPath>();
  planetPath->aiAgent = agent;
  planetPath->rotationAxis = &root->transform();
  planetPath->modelYrotation = &root->transform();
  planetPath->pathLineRenderer = path;
  // Raises the line off the ground so the terrain doesn't swallow it.
  planetPath->pathLift = 0.15f;
  planetPath->SetAxisObject(&firstPlanet);

  auto* visual = root->AddComponent<EntityVisual>();
  visual->animations.player = anim;
  GameObject* heal = GameObject::Create("Heal", &root->transform());
  heal->transform().SetLocalPosition({0, 0.2f, 0});
  // Turns the emitter's +z to the player's up, so the particles rise along the body.
  heal->transform().SetLocalEulerAngles({-90, 0, 0});
  auto* healParticles = heal->AddComponent<ParticleSystem>();
  healParticles->main.playOnAwake = false;
  healParticles->main.loop = false;
  healParticles->main.duration = 1.0f;
  healParticles->main.startLifetime = 1.2f;
  healParticles->main.startSpeed = 1.5f;
  healParticles->main.startSize = 0.25f;
  healParticles->main.startColor = {0.4f, 1.0f, 0.5f, 1};
  // No steady stream, just one burst of 30 at the start of each play; with looping and play on
  // awake off, nothing shows until the effect is played.
  healParticles->emission.rateOverTime = 0;
  healParticles->emission.bursts = {{0.0f, 30}};
  healParticles->shape.radius = 0.5f;
  visual->healAnimation = healParticles;

  // Added last because it takes the pieces built above. The two markers are handed over through
  // Reset and the rest as plain pointers, so those objects have to live as long as the player uses
  // them.
  auto* player = root->AddComponent<Player>();
  player->agent = agent;
  player->planetPath = planetPath;
  player->playerTransform = &root->transform();
  player->visual = visual;
  player->forceField = forceField;
  player->targetResources.Reset(targetMarker);
  player->laserEnd = laserEnd;
  player->laserLine = laser;
  player->rightHand = &hand->transform();
  player->destinationTarget = &destination->transform();
  player->destinationMarker.Reset(marker);
  root->SetActive(true);
  return player;
}

}  // namespace sv
