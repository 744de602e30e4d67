/*
 * Assembles the worm and the red sphere on a root object from their SpawnableDef, shared meshes
 * and materials. Each builder adds the enemy's component, applies the definition, then creates the
 * child objects and stores references to them in the component. The particle sprays, sounds and
 * the bolt are only prepared here; the enemy's own code sets them off. WormPartMeshes has to run
 * before BuildWormTemplate, because the number of meshes decides how many parts the worm gets.
 */
#include "scenes/EnemyTemplates.h"

#include "content/SpawnableDef.h"
#include "enemies/RedSphereMove.h"
#include "enemies/Worm.h"
#include "enemies/WormPart.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "scenes/ObjectTemplates.h"
#include "scenes/models/EnemyModels.h"
#include "scenes/models/GameplayProps.h"
#include "services/SoundBank.h"

namespace sv {
namespace {

// The material order matters: body is slot 0 and glow slot 1, so a mesh passed in needs its
// submeshes in that order.
MeshRenderer* AddMesh(GameObject& go, std::shared_ptr<Mesh> mesh,
                      const std::shared_ptr<Material>& body,
                      const std::shared_ptr<Material>& glow) {
  go.AddComponent<MeshFilter>(std::move(mesh));
  auto* renderer = go.AddComponent<MeshRenderer>();
  renderer->SetSharedMaterials({body, glow});
  return renderer;
}

// A one-shot spray: `count` bits of `from` fading to `to`.
ParticleSystem* Spray(GameObject& parent, const std::string& name, int count, float speed,
                      float size, Color from, Color to, float lifetime = 0.9f) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.loop = false;
  ps->main.duration = 0.6f;
  ps->main.startLifetime = lifetime;
  ps->main.startSpeed = speed;
  ps->main.startSize = size;
  ps->main.startColor = from;
  // No steady stream: the bits come from the single burst at time 0, and nothing appears until
  // someone plays the system.
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {{0.0f, count}};
  ps->colorOverLifetime.enabled = true;
  // Reaches the second colour at 60% of a bit's life, then fades only the alpha, so the bits
  // vanish without turning dark.
  ps->colorOverLifetime.color = {{{0, from}, {0.6f, to}, {1, Color(to.r, to.g, to.b, 0)}}};
  return ps;
}

AudioSource* Sound(GameObject& parent, const std::string& name, Sounds cue, float volume) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  auto* source = go->AddComponent<AudioSource>();
  source->clip = SoundBank::Clip(cue);
  source->SetVolume(volume);
  return source;
}

// The worm is drawn larger than its models: a body as thick as the astronaut is tall reads
// from the planet camera.
constexpr float kWormScale = 1.5f;

// The body thins toward the tail.
float PartScale(int i, int parts) {
  // The cast keeps the division from being done in integers. With 5 parts, part 1 gets 1 - 0.45 *
  // 1 / 5 = 0.91 and the last, part 4, gets 0.64; the scale stays above 0.55 for any length.
  return i == 0 ? 1.0f : 1.0f - 0.45f * static_cast<float>(i) / parts;
}

}  // namespace

std::vector<std::shared_ptr<Mesh>> WormPartMeshes(const SpawnableDef& def) {
  const ModelColours colours{ColorFromHex(def.Color), ColorFromHex(def.AccentColor)};
  // A worm has at least a head and one segment, whatever the definition says: parts = 0 gives two
  // meshes, the segment at scale 0.775.
  const int parts = std::max(def.parts, 2);
  std::vector<std::shared_ptr<Mesh>> meshes{
      EnemyModels::WormHead(colours).Finish(def.ID + "_head")};
  for (int i = 1; i < parts; ++i)
    meshes.push_back(EnemyModels::WormSegment(colours, PartScale(i, parts))
                         .Finish(def.ID + "_part" + std::to_string(i)));
  return meshes;
}

void BuildWormTemplate(GameObject& root, const SpawnableDef& def,
                       const std::vector<std::shared_ptr<Mesh>>& meshes,
                       const std::shared_ptr<Material>& body,
                       const std::shared_ptr<Material>& glow) {
  auto* worm = root.AddComponent<Worm>();
  worm->ApplyDef(def);
  // The parts move in world space; the root stays where the spawner put it.
  GameObject* model = GameObject::Create("Model", &root.transform());
  model->layer = root.layer;
  // Counted from the meshes and not from def.parts, so the minimum applied in WormPartMeshes holds
  // here too and PartScale gives the sizes the meshes were made with.
  const int parts = static_cast<int>(meshes.size());
  for (int i = 0; i < parts; ++i) {
    const float scale = PartScale(i, parts);
    GameObject* part =
        GameObject::Create(i == 0 ? "Head" : "Part" + std::to_string(i), &model->transform());
    part->layer = root.layer;
    // The same scale for the whole chain: the taper is already in the meshes and would be applied
    // twice if it were added here.
    part->transform().SetLocalScale(Vector3(kWormScale));
    AddMesh(*part, meshes[i], body, glow);
    auto* volume = part->AddComponent<SphereCollider>();
    // The collider knows nothing of the mesh's taper, so it is repeated here. In a 5-part worm the
    // head gets 0.55 and the last part 0.352, before the part's own 1.5 scale.
    volume->radius = 0.55f * scale;
    volume->isTrigger = true;
    volume->triggerLayers = Layers::Mask(ObjectLayers::kPlayer);  // it bites, nothing more
    part->AddComponent<WormPart>()->worm.Reset(worm);
    // The list runs from head to tail, in the same order as the meshes.
    worm->wormParts.emplace_back(&part->transform());
    // The worm's own trigger is the head's volume; the other volumes reach the worm through their
    // WormPart.
    if (i == 0) worm->trigger.Reset(volume);
  }
  worm->model.Reset(model);
  const Color skin = ColorFromHex(def.Color).ToColor();
  const Color inside = ColorFromHex(def.AccentColor).ToColor();
  // The sprays and sounds are children of the root, not of the model, so hiding or moving the
  // model leaves them alone.
  ParticleSystem* dirt =
      Spray(root, "HoleParticle", 28, 5.0f, 0.4f, {0.66f, 0.5f, 0.34f, 1}, {0.5f, 0.38f, 0.26f, 1});
  dirt->shape.shape = ParticleShape::Cone;
  dirt->shape.angle = 35;
  dirt->shape.radius = 0.6f;
  worm->holeParticle.Reset(dirt);
  worm->holeSound.Reset(Sound(root, "HoleSound", Sounds::rockBroke, 0.45f));
  ParticleSystem* burst = Spray(root, "BreakParticle", 60, 6.0f, 0.45f, skin, inside, 1.2f);
  burst->shape.shape = ParticleShape::Sphere;
  burst->shape.radius = 0.8f;
  worm->breakParticle.Reset(burst);
}

void BuildRedSphereTemplate(GameObject& root, const SpawnableDef& def,
                            const std::shared_ptr<Mesh>& mesh,
                            const std::shared_ptr<Material>& body,
                            const std::shared_ptr<Material>& glow) {
  constexpr float kFloat = 1.0f;  // the body hovers this high over the ground
  GameObject* model = GameObject::Create("Model", &root.transform());
  model->layer = root.layer;
  // Only the model is raised. The root stays at ground level, where the path agent needs it.
  model->transform().SetLocalPosition({0, kFloat, 0});
  MeshRenderer* renderer = AddMesh(*model, mesh, body, glow);
  auto* volume = root.AddComponent<SphereCollider>();
  // The collider sits on the root, so it needs the same lift as the model. With radius 0.75 it
  // spans 0.25 to 1.75 above the ground.
  volume->center = {0, kFloat, 0};
  volume->radius = 0.75f;

  auto* agent = root.AddComponent<NavAgent>();
  // The agent moves the root but leaves its facing to other code.
  agent->updateRotation = false;
  // A missing, zero or negative speed in the definition falls back to 2.5.
  agent->speed = def.agentSpeed > 0 ? def.agentSpeed : 2.5f;
  agent->acceleration = 8.0f;
  // A search across the planet goes on over the next frames instead of costing one frame.
  agent->searchBudget = 1500;

  auto* sphere = root.AddComponent<RedSphereMove>();
  // Both fields point to the same agent, so a change made through one is seen through the other.
  sphere->ai = sphere->aiLerp = agent;
  sphere->ApplyDef(def);
  sphere->trigger.Reset(volume);
  sphere->model.Reset(model);
  sphere->mainMesh.Reset(renderer);

  GameObject* boltObject = GameObject::Create("Bolt", &root.transform());
  auto* bolt = boltObject->AddComponent<LineRenderer>();
  bolt->startWidth = 0.22f;
  bolt->endWidth = 0.1f;
  bolt->startColor = {1.0f, 0.95f, 0.55f, 1};
  bolt->endColor = {0.75f, 0.9f, 1.0f, 1};
  bolt->SetSharedMaterial(Unlit(Color::white()));
  // The line stays dark until the sphere's code enables it for a strike.
  bolt->SetEnabled(false);
  sphere->line.Reset(bolt);

  const Color accent = ColorFromHex(def.AccentColor).ToColor();
  ParticleSystem* flash =
      Spray(root, "HitParticle", 26, 4.5f, 0.25f, {1, 1, 0.8f, 1}, accent, 0.5f);
  flash->shape.shape = ParticleShape::Sphere;
  flash->shape.radius = 0.2f;
  sphere->hitParticle.Reset(flash);
  sphere->hitSound.Reset(Sound(root, "HitSound", Sounds::shockHit, 0.8f));

  ParticleSystem* burst = Spray(root, "BreakParticle", 50, 5.0f, 0.35f,
                                ColorFromHex(def.Color).ToColor(), accent, 1.0f);
  burst->shape.shape = ParticleShape::Sphere;
  burst->shape.radius = 0.6f;
  // Lifted to the centre of the floating body, so the sphere bursts where it is seen and not at
  // its root on the ground.
  burst->transform().SetLocalPosition({0, kFloat, 0});
  sphere->breakParticle.Reset(burst);
}

}  // namespace sv
