#include "scenes/ObjectTemplates.h"

#include <map>
#include <memory>

#include "content/ContentDatabase.h"
#include "inventory/ItemIcon.h"
#include "inventory/InventoryItem.h"
#include "inventory/LootBox.h"
#include "inventory/OreResource.h"
#include "planet/Spawnable.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/OffscreenMarker.h"
#include "platform/ui/UITextures.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/models/SpawnableModels.h"
#include "widgets/IconRenderer.h"

namespace sv {
namespace {

struct Materials {
  std::shared_ptr<Material> body = Material::Create(ShaderKind::Lit);
  // Crystal tips, lava and lamps keep their colour in the dark.
  std::shared_ptr<Material> glow = Material::Create(ShaderKind::Unlit);
};

int LayerOf(SpawnableKind kind) {
  switch (kind) {
    case SpawnableKind::Ore:
    case SpawnableKind::LootBox: return ObjectLayers::kResources;
    case SpawnableKind::Worm:
    case SpawnableKind::RedSphere: return ObjectLayers::kEnemies;
    case SpawnableKind::Prop:
    case SpawnableKind::Landmark: return ObjectLayers::kProps;
  }
  return ObjectLayers::kProps;
}

GameObject* AddModel(GameObject& root, const std::shared_ptr<Mesh>& mesh, const Materials& m) {
  GameObject* model = GameObject::Create("Model", &root.transform());
  model->layer = root.layer;
  model->AddComponent<MeshFilter>(mesh);
  auto* renderer = model->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterials({m.body, m.glow});
  return model;
}

// The surface of a model, for colliders that must match what is drawn.
std::shared_ptr<CollisionMesh> SurfaceOf(const Mesh& mesh) {
  std::vector<int> triangles;
  for (int s = 0; s < mesh.subMeshCount(); ++s)
    for (uint32_t i : mesh.GetTriangles(s)) triangles.push_back(static_cast<int>(i));
  return std::make_shared<CollisionMesh>(mesh.vertices(), std::move(triangles));
}

// Clusters and crates get a ball that covers most of them (taps near the edge still land);
// landmarks get their box. Plants and vents stop taps with their own surface: taps stop at a
// prop, and the empty corners of a cone tree's box took taps meant for the ore beside it.
Collider* AddCollider(GameObject& root, const Mesh& mesh, SpawnableKind kind,
                      const std::shared_ptr<CollisionMesh>& surface) {
  const Bounds& b = mesh.bounds();
  if (kind == SpawnableKind::Prop && surface) {
    auto* collider = root.AddComponent<MeshCollider>();
    collider->sharedMesh = surface;
    return collider;
  }
  if (kind == SpawnableKind::Prop || kind == SpawnableKind::Landmark) {
    auto* box = root.AddComponent<BoxCollider>();
    box->center = b.center;
    box->size = b.size();
    return box;
  }
  auto* sphere = root.AddComponent<SphereCollider>();
  sphere->center = b.center;
  sphere->radius = 0.85f * std::max({b.extents.x, b.extents.y, b.extents.z});
  return sphere;
}

// Rock chips thrown out when a deposit breaks, falling back and fading.
ParticleSystem* AddBreakParticle(GameObject& root, Color rock, Color ore) {
  GameObject* go = GameObject::Create("BreakParticle", &root.transform());
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.loop = false;
  ps->main.duration = 1.0f;
  ps->main.startLifetime = 0.9f;
  ps->main.startSpeed = 4.0f;
  ps->main.startSize = 0.3f;
  ps->main.startColor = rock;
  ps->main.gravityModifier = 1.0f;
  ps->emission.rateOverTime = 0.0f;
  ps->emission.bursts = {{0.0f, 24}};
  ps->shape.shape = ParticleShape::Sphere;
  ps->shape.radius = 0.5f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = {{{0, rock}, {0.5f, ore}, {1, Color(ore.r, ore.g, ore.b, 0)}}};
  return ps;
}

// The stream of ore bits while mining; the player's force field pulls them in. The bits are
// a lighter shade of the ore and big enough to read from the planet camera's height: dark
// ore colours on dark ground hid them.
ParticleSystem* AddCollectParticle(GameObject& root, Color ore) {
  GameObject* go = GameObject::Create("CollectParticle", &root.transform());
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.loop = true;
  // Slow off the ore and short-lived: the field pulls them straight in, and one that misses
  // its catch radius fades out instead of swarming round the astronaut.
  ps->main.startLifetime = 1.0f;
  ps->main.startSpeed = 0.6f;
  ps->main.startSize = 0.36f;
  const float lift = 0.6f;
  ps->main.startColor = {ore.r + (1 - ore.r) * lift, ore.g + (1 - ore.g) * lift,
                         ore.b + (1 - ore.b) * lift, 1.0f};
  ps->emission.rateOverTime = 20.0f;
  ps->shape.shape = ParticleShape::Sphere;
  ps->shape.radius = 0.5f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = {{{0, Color::white()}, {0.7f, Color::white()}, {1, Color(1, 1, 1, 0)}}};
  return ps;
}

}  // namespace

ParticleSystem* AddLootParticle(GameObject& root) {
  GameObject* go = GameObject::Create("LootParticle", &root.transform());
  go->transform().SetLocalPosition({0, 0.8f, 0});
  go->transform().SetLocalEulerAngles({-90, 0, 0});  // the cone opens along the crate's up
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.loop = false;
  ps->main.duration = 0.5f;
  ps->main.startLifetime = 1.4f;
  ps->main.startSpeed = 4.5f;
  ps->main.startSize = 0.7f;
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {{0.0f, 12}};
  ps->shape.shape = ParticleShape::Cone;
  ps->shape.angle = 30;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.color = {{{0, Color::white()}, {0.75f, Color::white()}, {1, Color(1, 1, 1, 0)}}};
  return ps;
}

void RegisterObjectTemplates(const ContentDatabase& content) {
  auto materials = std::make_shared<Materials>();
  for (const SpawnableDef& def : content.Spawnables()) {
    std::shared_ptr<Mesh> mesh = SpawnableModels::Build(def).Finish(def.ID);
    std::shared_ptr<CollisionMesh> surface =
        def.Kind == SpawnableKind::Prop ? SurfaceOf(*mesh) : nullptr;
    std::vector<std::shared_ptr<Mesh>> wormParts;
    if (def.Kind == SpawnableKind::Worm) wormParts = WormPartMeshes(def);
    LootTableDef loot;
    if (const LootTableDef* table = content.FindLootTable(def.LootTable)) loot = *table;
    Templates::Register(def.ID, [def, mesh, surface, wormParts, loot, materials](GameObject& root) {
      root.layer = LayerOf(def.Kind);
      auto* spawnable = root.AddComponent<Spawnable>();
      spawnable->ID = def.ID;
      spawnable->SpawnOffset = def.SpawnOffset;
      if (def.Kind == SpawnableKind::Worm)
        return BuildWormTemplate(root, def, wormParts, materials->body, materials->glow);
      if (def.Kind == SpawnableKind::RedSphere)
        return BuildRedSphereTemplate(root, def, mesh, materials->body, materials->glow);
      GameObject* model = AddModel(root, mesh, *materials);
      Collider* collider = AddCollider(root, *mesh, def.Kind, surface);
      if (def.Kind == SpawnableKind::Ore) {
        auto* ore = root.AddComponent<OreResource>();
        ore->ApplyDef(def);
        ore->trigger.Reset(collider);
        ore->model.Reset(model);
        const Color rock = ColorFromHex(def.Color).ToColor();
        const Color accent = ColorFromHex(def.AccentColor).ToColor();
        ore->breakParticle.Reset(AddBreakParticle(root, rock, accent));
        ore->collectParticle.Reset(AddCollectParticle(root, accent));
        // Hint markers frame the deposit's middle.
        GameObject* hintPoint = GameObject::Create("HintPoint", &root.transform());
        hintPoint->transform().SetLocalPosition(mesh->bounds().center);
        ore->HintTransform.Reset(hintPoint);
      }
      if (def.Kind == SpawnableKind::Landmark) {
        // Quests lead the player here; the pointer waits, off, until one does.
        auto* marker = root.AddComponent<OffscreenMarker>();
        marker->color = ColorFromHex(def.AccentColor).ToColor();
        marker->offset = {0, mesh->bounds().max().y + 0.3f, 0};
        marker->SetEnabled(false);
      }
      if (def.Kind == SpawnableKind::LootBox) {
        auto* box = root.AddComponent<LootBox>();
        box->boxModel.Reset(model);
        box->SetLootTable(loot);
        box->lootParticle.Reset(AddLootParticle(root));
      }
    });
  }
  std::map<std::string, bool> seen;
  for (const ItemDef& item : content.Items()) {
    if (item.Image.empty() || seen[item.Image]) continue;
    seen[item.Image] = true;
    std::shared_ptr<Mesh> mesh = SpawnableModels::BuildItem(item, content).Finish(item.Image);
    Templates::Register(item.Image, [mesh, materials](GameObject& root) {
      AddModel(root, mesh, *materials);
    });
  }
}

int RegisterItemIcons(const ContentDatabase& content) {
  // The interface holds textures weakly; the icons live as long as the game. Icons drawn
  // with a graphics device are kept across gameplay loads; colour tiles are redone only
  // once a device has come since (redone on every load they churned a quarter megabyte per
  // item each time).
  static std::map<std::string, std::shared_ptr<Texture2D>> icons;
  static std::map<std::string, UITextureId> ids;
  static std::map<std::string, bool> rendered;
  int made = 0;
  for (const ItemDef& item : content.Items()) {
    if (item.Image.empty() || !Templates::Has(item.Image)) continue;
    if (icons.count(item.Image) && (rendered[item.Image] || Graphics::isNull())) {
      ++made;
      continue;
    }
    const Color32 c = ColorFromHex(item.Color);
    auto texture = IconRenderer::RenderTemplate(Templates::Get(item.Image), IconRenderer::kIconSize,
                                                IconRenderer::kIconSize, c.ToColor());
    texture->name = item.Image;
    icons[item.Image] = texture;
    ids[item.Image] = UITextures::Add(texture);
    rendered[item.Image] = !Graphics::isNull();
    ++made;
  }
  IconRenderer::DestroyCamera();
  LootBox::iconSprite() = [](const InventoryItem* item) -> std::shared_ptr<Sprite> {
    auto it = item ? icons.find(item->Image) : icons.end();
    if (it == icons.end() || !it->second) return nullptr;
    const Texture2D& t = *it->second;
    return Sprite::Create(it->second, 0, 0, static_cast<float>(t.width()), static_cast<float>(t.height()));
  };
  ItemIcon::SetTextureLookup([](const std::string& image) -> UITextureId {
    auto it = ids.find(image);
    return it == ids.end() ? 0 : it->second;
  });
  return made;
}

}  // namespace sv
