/*
 * Equips turret and beacon templates with their effects, sounds, label and content values. Both
 * entry points look up model parts by path under the root, so the model must already be built when
 * they run. A model part that is absent is either left out or replaced by the root, as each lookup
 * decides. Burst and Sound create the child objects, and the turret or beacon keeps references to
 * them to trigger later.
 */
#include "scenes/DefenceBuildings.h"

#include "buildings/BeaconBuilding.h"
#include "buildings/TurretBuilding.h"
#include "content/BuildingDef.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/WorldLabel.h"
#include "scenes/ObjectTemplates.h"
#include "scenes/models/GameplayProps.h"
#include "services/SoundBank.h"

namespace sv {
namespace {

// Gives null when the path does not exist in this model; callers have to allow for that.
Transform* Part(GameObject& root, const char* path) {
  return root.transform().Find(path);
}

ParticleSystem* Burst(Transform& parent, const char* name, int count, float speed, float size,
                      Color colour, float lifetime) {
  // Created inactive and switched on at the end, so the particle system wakes with playOnAwake
  // already off and does not fire once on creation.
  GameObject* go = GameObject::Create(name, &parent, false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.loop = false;
  ps->main.duration = 0.2f;
  ps->main.startLifetime = lifetime;
  ps->main.startSpeed = speed;
  ps->main.startSize = size;
  ps->main.startColor = colour;
  // With no continuous rate, all `count` particles come from the single burst at time 0.
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {{0.0f, count}};
  ps->colorOverLifetime.enabled = true;
  // The colour stays the same while its alpha runs to 0, so particles fade out instead of
  // vanishing at the end of their lifetime.
  ps->colorOverLifetime.color = {{{0, colour}, {1, Color(colour.r, colour.g, colour.b, 0)}}};
  go->SetActive(true);
  return ps;
}

AudioSource* Sound(GameObject& root, const char* name, Sounds cue, float volume) {
  GameObject* go = GameObject::Create(name, &root.transform());
  auto* source = go->AddComponent<AudioSource>();
  source->clip = SoundBank::Clip(cue);
  source->SetVolume(volume);
  return source;
}

}  // namespace

void AddTurretParts(GameObject& root, TurretBuilding& turret, const BuildingDef& def) {
  turret.searchRadius = def.searchRadius;
  turret.findTargetDelay = def.findTargetDelay;
  turret.damage = def.damage;
  turret.shotEnergyCost = def.shotEnergyCost;
  // Whatever the field's name suggests, the mask holds the enemies' layer, which is what a turret
  // searches for targets.
  turret.resourceLayer = Layers::Mask(ObjectLayers::kEnemies);
  turret.turretTransform = Part(root, "Model/Yaw");
  // Without a barrel the turret gets no muzzle and no flash, but the tracer, hit sparks and sounds
  // below are still added.
  if (Transform* barrel = Part(root, "Model/Yaw/Barrel")) {
    GameObject* muzzle = GameObject::Create("Muzzle", barrel);
    // One unit along the barrel's own z axis. As a child of the barrel, the muzzle turns with the
    // gun and takes the flash with it.
    muzzle->transform().SetLocalPosition({0, 0, 1.0f});
    turret.muzzle = &muzzle->transform();
    ParticleSystem* flash =
        Burst(muzzle->transform(), "MuzzleFlash", 14, 3.0f, 0.22f, {1, 0.85f, 0.4f, 1}, 0.18f);
    flash->shape.shape = ParticleShape::Cone;
    flash->shape.angle = 15;
    turret.muzzleFlash.Reset(flash);
  }
  GameObject* tracer = GameObject::Create("Shot", &root.transform());
  auto* line = tracer->AddComponent<LineRenderer>();
  line->startWidth = 0.16f;
  line->endWidth = 0.06f;
  line->startColor = {1.0f, 0.9f, 0.45f, 1};
  line->endColor = {1.0f, 0.45f, 0.25f, 1};
  line->SetSharedMaterial(Unlit(Color::white()));
  // The renderer is switched off, not the object, so the tracer stays invisible until a shot
  // enables it.
  line->SetEnabled(false);
  turret.shotLine.Reset(line);
  ParticleSystem* sparks =
      Burst(root.transform(), "HitParticle", 22, 4.0f, 0.2f, {1, 0.7f, 0.3f, 1}, 0.45f);
  sparks->shape.shape = ParticleShape::Sphere;
  sparks->shape.radius = 0.2f;
  turret.hitParticle.Reset(sparks);
  turret.shotSound.Reset(Sound(root, "ShotSound", Sounds::shockHit, 0.5f));
  turret.dryShotSound.Reset(Sound(root, "DryShotSound", Sounds::click, 0.9f));
}

void AddBeaconParts(GameObject& root, BeaconBuilding& beacon, const BuildingDef& def) {
  // An empty name in the content keeps the default that the component already has.
  if (!def.BeaconName.empty()) beacon.BeaconName = def.BeaconName;
  // A label that the template already brought is kept and only restyled below. Otherwise one is
  // created at the model's anchor, or at the root when the model has none, so the lines after this
  // block can rely on a label.
  if (!beacon.beaconName) {
    Transform* anchor = Part(root, "Model/LabelAnchor");
    GameObject* label = GameObject::Create("BeaconName", anchor ? anchor : &root.transform());
    beacon.beaconName.Reset(label->AddComponent<WorldLabel>());
  }
  beacon.beaconName->fontSize = 20;
  beacon.beaconName->bold = true;
  // The text is a copy, so the name has to be settled above before it is taken.
  beacon.beaconName->text = beacon.BeaconName;
  Transform* glow = Part(root, "Model/Glow");
  ParticleSystem* sparkle = Burst(glow ? *glow : root.transform(), "CheckpointParticle", 40, 3.0f,
                                  0.25f, {0.45f, 1.0f, 0.6f, 1}, 1.2f);
  sparkle->shape.shape = ParticleShape::Sphere;
  sparkle->shape.radius = 0.3f;
  beacon.checkpointParticle.Reset(sparkle);
}

}  // namespace sv
