/*
 * Takes a building from template through preview to live object and out of the save list again.
 * BakeBounds prepares the free-room box and the list of own colliders that CheckCollision relies
 * on. SetMaterial and ResetMaterial share rendererMaterials, so a preview look can be put on and
 * taken off. CopyStateTo hands the preview's pose and looks to a fresh instance,
 * InitializeBuilding ties a building to its planet and the save list, and Demolish and OnDestroy
 * both end in Remove.
 */
#include "buildings/BuildingBase.h"

#include <algorithm>

#include "core/IObjectClickable.h"
#include "planet/Planet.h"
#include "planet/PlanetManager.h"
#include "platform/loc/Localization.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UITextures.h"

namespace sv {

std::string BuildingBase::GetLocalizedName() const {
  return Localization::Get(Name);
}

void BuildingBase::SetSprite(const Picture& picture) {
  Image = picture;
  hasImage = true;
}

void BuildingBase::SetSprite(std::shared_ptr<Sprite> sprite) {
  imageSprite = std::move(sprite);
  // Reads the member because the parameter was emptied by the move above. A null sprite or one
  // without a texture gives texture 0.
  SetSprite(Picture{imageSprite && imageSprite->texture ? UITextures::Add(imageSprite->texture) : 0,
                    Color::white()});
}

void BuildingBase::InitializeBuilding() {
  isInitialized = true;
  // The planet is found from the current position, so the building must already stand in its
  // place. It is set before OnInitialize and the OnInitialized listeners run, so both can read it.
  currentPlanet.Reset(PlanetManager::GetNearPlanet(transform().position()));
  OnInitialize();
  SaveSystem::AddBuilding(this);
  OnInitialized.Invoke();
}

void BuildingBase::SetMaterial(const std::shared_ptr<Material>& material) {
  for (const Ref<Renderer>& ref : renderers) {
    Renderer* r = ref.get();
    if (!r) continue;
    // Originals are gathered on the first call alone, so changing from one preview look to another
    // cannot store a look as an original. They form one flat list: renderers with 2 and 1 slots
    // give 3 entries.
    if (!bakedMaterials)
      rendererMaterials.insert(rendererMaterials.end(), r->sharedMaterials.begin(),
                               r->sharedMaterials.end());
    r->sharedMaterials.assign(r->sharedMaterials.size(), material);
  }
  bakedMaterials = true;
}

void BuildingBase::ResetMaterial() {
  // Walks the renderers in the same order as SetMaterial, so the list and the slot counts must not
  // change in between. Before the first SetMaterial there is nothing stored and the slots stay as
  // they are.
  size_t next = 0;
  for (const Ref<Renderer>& ref : renderers) {
    Renderer* r = ref.get();
    if (!r) continue;
    for (auto& slot : r->sharedMaterials)
      if (next < rendererMaterials.size()) slot = rendererMaterials[next++];
  }
}

bool BuildingBase::CheckCollision() const {
  // The box turns and moves with the building: on a sphere "up" is the surface normal, and
  // a box kept along the world axes would test the wrong room away from the poles.
  const Quaternion rotation = transform().rotation();
  const Vector3 center = transform().position() + rotation * boundsCenter;
  for (Collider* c : Physics::OverlapBox(center, boundsExtends, rotation, Layers::kAll, false)) {
    if (c->isTrigger || c->layer() == Layers::kPlanet) continue;
    const bool own = std::any_of(colliders.begin(), colliders.end(),
                                 [c](const Ref<Collider>& mine) { return mine.get() == c; });
    if (!own) return true;
  }
  return false;
}

namespace {

// The corners of a volume, in the space of `root`.
void GrowByVolume(const Collider& c, const Transform& root, Vector3& lo, Vector3& hi) {
  const Collider::Shape s = c.shape();
  Vector3 half{0, 0, 0};
  switch (s.kind) {
    case Collider::Kind::Box:
      half = s.size * 0.5f;
      break;
    case Collider::Kind::Sphere:
      half = Vector3(s.radius);
      break;
    case Collider::Kind::Capsule: {
      half = Vector3(s.radius);
      // The height includes the round ends, so radius 0.5 and height 2 reach 1 along the axis,
      // while height 0.6 still reaches 0.5.
      half[s.direction] = std::max(s.radius, s.height * 0.5f);
      break;
    }
    case Collider::Kind::Mesh: {
      if (!s.mesh) return;
      // Mesh bounds are already in world space, so their corners go straight to the root's frame
      // and skip the collider's own transform used below.
      const Vector3 a = c.boundsMin(), b = c.boundsMax();
      for (int i = 0; i < 8; ++i) {
        const Vector3 corner{(i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z};
        const Vector3 p = root.InverseTransformPoint(corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      return;
    }
  }
  const Transform& t = c.transform();
  // The three low bits of i choose the sign on x, y and z, which visits the eight corners once
  // each.
  for (int i = 0; i < 8; ++i) {
    const Vector3 local = c.center + Vector3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                             (i & 4) ? half.z : -half.z);
    const Vector3 p = root.InverseTransformPoint(t.TransformPoint(local));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
}

}  // namespace

void BuildingBase::BakeBounds() {
  const std::vector<Collider*> found = gameObject().GetComponentsInChildren<Collider>(true);
  // Without colliders the earlier box and collider list stay untouched.
  if (found.empty()) {
    Log::Warning("No cliiders");
    return;
  }
  colliders.clear();
  Vector3 lo{0, 0, 0}, hi{0, 0, 0};  // the box always holds the building's origin
  for (Collider* c : found) {
    colliders.emplace_back(c);
    // Triggers are listed as the building's own but do not widen the box.
    if (!c->isTrigger) GrowByVolume(*c, transform(), lo, hi);
  }
  // If the solid volumes span 1 to 3 on x, lo stays 0, so the centre is 1.5 and the half size 1.5.
  boundsCenter = (lo + hi) * 0.5f;
  boundsExtends = (hi - lo) * 0.5f;
  // New volumes: a tappable building's arrival footprint is measured again at the next tap.
  if (auto* clickable = dynamic_cast<IObjectClickable*>(this)) clickable->ForgetFootprint();
}

void BuildingBase::PlayBuildAnimation() {
  StopCoroutine(growIn_);
  growIn_ = StartCoroutine(BuildAnimation());
}

Routine BuildingBase::BuildAnimation() {
  GameObject* target = model ? model.get() : &gameObject();
  const Vector3 scale = target->transform().localScale();
  float t = 0;
  target->transform().SetLocalScale(scale * 0.0f);
  while (true) {
    co_await EndOfFrame{};
    // The model can be destroyed during the wait, and then target must not be touched again.
    if (!model && target != &gameObject()) co_return;
    t += Time::deltaTime();
    if (t >= kBuildAnimationSeconds) break;
    // Growth is linear: half size at 0.25 s and full size at 0.5 s, when the loop ends.
    target->transform().SetLocalScale(scale * std::min(1.0f, 2.0f * t));
  }
  target->transform().SetLocalScale(scale);
}

BuildingBase::SaveData BuildingBase::GetSaveData() const {
  SaveData record;
  record.id = Name;
  record.SavePosition(transform().position());
  record.SaveRotation(transform().rotation());
  record.Extras = GetExtraData();
  return record;
}

void BuildingBase::CopyStateTo(BuildingBase& fresh) const {
  fresh.transform().SetPositionAndRotation(transform().position(), transform().rotation());
  // The stored originals go along with the looks; without them the fresh building would take the
  // preview look for its own materials at its next SetMaterial.
  fresh.rendererMaterials = rendererMaterials;
  fresh.bakedMaterials = bakedMaterials;
  // The preview's look, slot by slot, onto the fresh building's own renderers.
  for (size_t i = 0; i < renderers.size() && i < fresh.renderers.size(); ++i)
    if (renderers[i] && fresh.renderers[i])
      fresh.renderers[i]->sharedMaterials = renderers[i]->sharedMaterials;
}

void BuildingBase::Remove() {
  // Demolish gets here first and OnDestroy again when the object goes, so the flag keeps
  // OnPostDestroy and the save removal to a single run.
  if (removed_) return;
  removed_ = true;
  SaveSystem::RemoveBuilding(this);
  OnPostDestroy();
}

void BuildingBase::Demolish() {
  Remove();
  Destroy(&gameObject());
}

void BuildingBase::OnDestroy() {
  Remove();
}

}  // namespace sv
