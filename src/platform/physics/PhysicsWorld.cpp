/*
 * Keeps scene colliders mirrored in a Bullet collision world and answers ray and overlap queries
 * from it. Nothing is pushed when a transform changes; each query first syncs the colliders it
 * could meet, then lets Bullet search with a callback that filters by layer, trigger flag and
 * pending destruction. Once a frame the trigger update compares the pairs touching now with the
 * recorded ones and reports the differences to both objects. Callbacks may switch off or destroy
 * colliders, so the pair list is brought up to date before they run.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletTypes.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/time/FrameLoop.h"
#include "platform/time/Time.h"
#include "platform/time/FrameProfile.h"

namespace sv {

namespace {

// Rays longer than this are cut here: Bullet needs an end point.
constexpr float kLongestRay = 1e5f;
// Bullet reports contacts a little before touching; only real touches count.
constexpr float kTouch = 1e-5f;

// The pointer was stored as a Collider* by the Collider constructor, so the cast must name exactly
// that type.
Collider* Owner(const btCollisionObject* object) {
  return static_cast<Collider*>(object->getUserPointer());
}

// The filter shared by rays, overlaps and triggers. The layer's range is checked before the shift,
// and a layer outside 0 to 31 matches no mask; layer 6 passes when the mask contains 64.
bool Accepts(const Collider* c, int layerMask, bool includeTriggers) {
  if (!c) return false;
  // Destroyed this frame: gone for queries at once, though the object lives to frame end.
  if (c->IsDestroyPending() || c->gameObject().IsDestroyPending()) return false;
  if (c->isTrigger && !includeTriggers) return false;
  const int layer = c->layer();
  return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
}

// Bullet reports hits as fractions of the ray; `reach` turns them back into distances. With a
// reach of 100, a fraction of 0.00000005 is 0.000005 units and counts as starting inside.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, float length, int mask, bool triggers)
      : ClosestRayResultCallback(from, to), reach(length), layerMask(mask), includeTriggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(Owner(static_cast<btCollisionObject*>(proxy->m_clientObject)), layerMask,
                   includeTriggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // A ray that starts inside a solid volume does not hit it, as in the common engines
    // (Bullet reports such boxes and capsules at distance 0, but not spheres).
    if (r.m_hitFraction * reach < 1e-5f && !r.m_localShapeInfo) return m_closestHitFraction;
    // Only mesh hits carry shape info here; spheres, boxes and capsules give -1. It is set again
    // for each hit taken, so it ends up belonging to the nearest one.
    triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  float reach;
  int layerMask;
  bool includeTriggers;
  int triangle = -1;
};

// Collects the owners of everything touching the query object. Bullet calls in once per contact
// point, so a collider may come up several times and is listed only the first time.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(Owner(static_cast<btCollisionObject*>(proxy->m_clientObject)), layerMask,
                   includeTriggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // The distance is positive across a gap and negative in an overlap: 0.01 is dropped, -0.2 is
    // kept.
    if (cp.getDistance() > kTouch) return 0;
    // The query object can be on either side of the pair.
    const btCollisionObject* other =
        w0->getCollisionObject() == self ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = Owner(other);
    if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
  const btCollisionObject* self = nullptr;
  int layerMask = -1;
  bool includeTriggers = true;
  std::vector<Collider*> found;
};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Builds the Bullet shape for a collider's fields at the given world scale.
void BuildShape(ColliderBody& body, const Collider& collider, const Collider::Shape& p,
                const Vector3& scale) {
  // The caller must have taken the object out of the world first, since this frees the shape it
  // uses. The owned shape goes before the mesh handle because a scaled shape refers to the shared
  // mesh's shape.
  body.owned.reset();
  body.mesh.reset();
  body.active = nullptr;
  const Vector3 s = Abs(scale);
  switch (p.kind) {
    case Collider::Kind::Sphere: {
      // A sphere stays a sphere under uneven scale: radius 0.5 at scale (1, 2, 3) becomes 1.5.
      const float r = std::max(1e-5f, p.radius * std::max({s.x, s.y, s.z}));
      body.owned = std::make_unique<btSphereShape>(r);
      break;
    }
    case Collider::Kind::Box: {
      const Vector3 half = glm::max(Abs(p.size) * s * 0.5f, Vector3(1e-5f));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // Bullet keeps its margin inside the box; a thin box needs a thinner one.
      box->setMargin(std::min(0.04f, 0.1f * std::min({half.x, half.y, half.z})));
      body.owned = std::move(box);
      break;
    }
    case Collider::Kind::Capsule: {
      const int axis = std::clamp(p.direction, 0, 2);
      const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
      const float r = std::max(1e-5f, p.radius * across);
      // Bullet wants the length between the cap centres. Height 2 with radius 0.5 gives 1; height
      // 1 with radius 1 would give -1 and is held at 0, which leaves a ball of the full radius.
      const float middle = std::max(0.0f, p.height * s[axis] - 2 * r);
      if (axis == 0)
        body.owned = std::make_unique<btCapsuleShapeX>(r, middle);
      else if (axis == 1)
        body.owned = std::make_unique<btCapsuleShape>(r, middle);
      else
        body.owned = std::make_unique<btCapsuleShapeZ>(r, middle);
      break;
    }
    case Collider::Kind::Mesh: {
      body.mesh = collider.meshHandle();
      btBvhTriangleMeshShape* shared = body.mesh ? body.mesh->data().shape.get() : nullptr;
      // A missing or empty mesh leaves `active` null, and SyncCollider then keeps the object out
      // of the world.
      if (!shared) break;
      // At unit scale the shared tree is used directly; otherwise a thin wrapper scales it. The
      // scale keeps its sign here, unlike for the other kinds, so a mirrored mesh stays mirrored.
      if (scale == Vector3(1, 1, 1)) {
        body.active = shared;
      } else {
        body.owned = std::make_unique<btScaledBvhTriangleMeshShape>(shared, ToBt(scale));
      }
      break;
    }
  }
  if (body.owned) body.active = body.owned.get();
  // SyncCollider compares against these to decide on a rebuild. `built` is set even without a
  // shape, so an empty mesh is not rebuilt at every sync.
  body.params = p;
  body.scale = scale;
  body.built = true;
}

}  // namespace

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

PhysicsWorld::PhysicsWorld() : backend_(std::make_unique<PhysicsBackend>()) {}

PhysicsWorld::~PhysicsWorld() {
  // The colliders own their objects and may live on. An index of -1 keeps their destructors from
  // trying to remove them from the default world.
  for (Collider* c : colliders_) {
    ColliderBody& b = *c->body_;
    if (b.inWorld) backend_->world.removeCollisionObject(&b.object);
    b.inWorld = false;
    b.index = -1;
  }
}

PhysicsWorld& PhysicsWorld::Default() {
  // Never destroyed: colliders of objects torn down at exit may still leave it.
  static PhysicsWorld* world = new PhysicsWorld();
  return *world;
}

// Adding a collider twice does nothing. The index must be set before the sync, which leaves
// colliders with a negative index out of Bullet's world.
void PhysicsWorld::Add(Collider& collider) {
  ColliderBody& b = *collider.body_;
  if (b.index >= 0) return;
  if (this == &Default()) HookFrameLoop();
  b.index = static_cast<int>(colliders_.size());
  colliders_.push_back(&collider);
  SyncCollider(collider);
}

void PhysicsWorld::HookFrameLoop() {
  // The frame loop forgets its hooks when the engine is reset, without telling anyone. Our
  // hook runs every frame, so it is still there if the phase has hooks and ours ran this
  // frame or the last one, or was made this frame and has not had its turn yet. Otherwise
  // make it again, dropping the old token in case it was not gone after all.
  const int64_t frame = Time::frameCount();
  const bool alive = hookToken_ >= 0 && !FrameLoop::physicsPhase.Empty() &&
                     (lastHookFrame_ == frame || lastHookFrame_ == frame - 1 ||
                      (hookFrame_ == frame && lastHookFrame_ < hookFrame_));
  if (alive) return;
  if (hookToken_ >= 0) FrameLoop::physicsPhase.Unsubscribe(hookToken_);
  hookToken_ = FrameLoop::physicsPhase.Subscribe([this] {
    lastHookFrame_ = Time::frameCount();
    UpdateTriggers();
  });
  hookFrame_ = frame;
  // -2 equals neither the current frame nor the one before, even at frame 0, so a new hook counts
  // as alive only during the frame it was made in until it first runs.
  lastHookFrame_ = -2;
}

bool PhysicsWorld::Contains(const Collider& collider) const { return collider.body_->index >= 0; }

void PhysicsWorld::Remove(Collider& collider, bool notify) {
  ColliderBody& b = *collider.body_;
  if (b.index < 0) return;
  if (b.inWorld) backend_->world.removeCollisionObject(&b.object);
  b.inWorld = false;
  // The last collider fills the gap: removing index 1 of 4 moves number 3 there. When the collider
  // is itself the last, both names mean the same body, so its index may be set to -1 only at the
  // end.
  Collider* last = colliders_.back();
  colliders_[b.index] = last;
  last->body_->index = b.index;
  colliders_.pop_back();
  b.index = -1;

  // The collider's pairs leave pairs_ before any callback, since a callback may add or remove
  // colliders and change that list. They are dropped even when nobody is to be notified.
  std::vector<Pair> left;
  for (size_t i = 0; i < pairs_.size();) {
    if (pairs_[i].first == &collider || pairs_[i].second == &collider) {
      left.push_back(pairs_[i]);
      pairs_.erase(pairs_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  if (!notify) return;
  for (Pair& p : left) {
    Collider* a = p.a.get();
    Collider* o = p.b.get();
    if (!a || !o) continue;
    Notify(*a, *o, false);
    Notify(*o, *a, false);
  }
}

// Brings Bullet's copy in line with the component and its transform, doing only what changed: a
// new shape, a new pose or nothing. It also works for a collider outside the world, which
// WorldBounds relies on.
void PhysicsWorld::SyncCollider(Collider& collider) {
  ColliderBody& b = *collider.body_;
  const Transform& t = collider.transform();
  const Vector3 scale = t.lossyScale();
  const Collider::Shape p = collider.shape();
  const bool rebuild = !b.built || !(p == b.params) || scale != b.scale ||
                       (p.kind == Collider::Kind::Mesh && collider.meshHandle() != b.mesh);
  if (rebuild) {
    // Bullet must let go of the object before BuildShape frees the old shape; the object is added
    // again below.
    if (b.inWorld) backend_->world.removeCollisionObject(&b.object);
    b.inWorld = false;
    BuildShape(b, collider, p, scale);
    b.posed = false;
  }
  const Vector3 origin = t.position();
  const Quaternion rotation = t.rotation();
  const bool moved = rebuild || !b.posed || origin != b.origin || rotation != b.rotation ||
                     collider.center != b.center;
  if (moved) {
    btTransform pose;
    // The offset is scaled, then rotated: center (1, 0, 0) at scale 2 with a quarter turn about z
    // lands 2 units along y.
    pose.setOrigin(ToBt(origin + rotation * (collider.center * scale)));
    pose.setRotation(ToBt(rotation));
    b.object.setWorldTransform(pose);
    b.origin = origin;
    b.center = collider.center;
    b.rotation = rotation;
    b.posed = true;
  }
  if (!b.active) return;  // nothing to collide with (an empty mesh)
  if (b.object.getCollisionShape() != b.active) b.object.setCollisionShape(b.active);
  if (b.index < 0) return;  // not in the world: only the pose was wanted
  if (!b.inWorld) {
    backend_->world.addCollisionObject(&b.object);
    b.inWorld = true;
  } else if (moved) {
    // Bullet does not notice a new transform by itself; without this the broadphase would search
    // with the old box. Adding an object computes its box anyway.
    backend_->world.updateSingleAabb(&b.object);
  }
}

// Skipped colliders may keep an old pose in Bullet; the query's callback turns them down by the
// same layer and trigger tests.
void PhysicsWorld::SyncAll(int layerMask, bool includeTriggers) {
  // Only what the query could meet needs to be where its transform says.
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider& c = *colliders_[i];
    if (c.isTrigger && !includeTriggers) continue;
    const int layer = c.layer();
    if (layer < 0 || layer >= 32 || !(layerMask & (1 << layer))) continue;
    SyncCollider(c);
  }
}

void PhysicsWorld::WorldBounds(Collider& collider, Vector3& min, Vector3& max) {
  SyncCollider(collider);
  ColliderBody& b = *collider.body_;
  // Without a shape there is no box, so both corners become the volume's centre in world space.
  if (!b.active) {
    min = max = collider.transform().TransformPoint(collider.center);
    return;
  }
  btVector3 lo, hi;
  b.active->getAabb(b.object.getWorldTransform(), lo, hi);
  min = FromBt(lo);
  max = FromBt(hi);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask, bool includeTriggers) {
  FrameProfile::Scope profile(FramePhase::Physics);
  const float len = glm::length(direction);
  // The comparisons are written negated so that NaN fails them too. `hit` is left untouched
  // whenever false is returned.
  if (!(len > 1e-12f) || !(maxDistance > 0) || !Finite(origin) || !Finite(direction)) return false;
  SyncAll(layerMask, includeTriggers);
  const Vector3 dir = direction / len;
  // The default infinite distance becomes 100,000 here.
  const float reach = std::min(maxDistance, kLongestRay);
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
  RayCallback cb(from, to, reach, layerMask, includeTriggers);
  backend_->world.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  Collider* c = Owner(cb.m_collisionObject);
  hit.collider = c;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
  // The direction was normalised, so its length does not matter: a quarter of a reach of 40 is a
  // distance of 10.
  hit.distance = cb.m_closestHitFraction * reach;
  hit.triangleIndex = -1;
  // Bullet numbers the kept triangles; callers get the number in the list the mesh was made from.
  if (c && cb.triangle >= 0 && c->shape().kind == Collider::Kind::Mesh && c->body_->mesh &&
      cb.triangle < c->body_->mesh->TriangleCount())
    hit.triangleIndex = c->body_->mesh->SourceTriangle(cb.triangle);
  return true;
}

// `queryObject` is a btCollisionObject with its shape and pose already set. It is never added to
// the world, so it can live on the caller's stack.
std::vector<Collider*> PhysicsWorld::Overlap(void* queryObject, int layerMask, bool includeTriggers) {
  FrameProfile::Scope profile(FramePhase::Physics);
  SyncAll(layerMask, includeTriggers);
  auto* object = static_cast<btCollisionObject*>(queryObject);
  OverlapCallback cb;
  cb.self = object;
  cb.layerMask = layerMask;
  cb.includeTriggers = includeTriggers;
  backend_->world.contactTest(object, cb);
  // A member is not moved out by a plain return, so without std::move the list would be copied.
  return std::move(cb.found);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                   int layerMask, bool includeTriggers) {
  if (!(radius >= 0) || !std::isfinite(radius) || !Finite(center)) return {};
  // A radius of 0 is allowed and tests practically a point; negative, infinite and NaN radii were
  // turned away above.
  btSphereShape shape(std::max(radius, 1e-6f));
  btCollisionObject object;
  object.setCollisionShape(&shape);
  btTransform pose;
  pose.setIdentity();
  pose.setOrigin(ToBt(center));
  object.setWorldTransform(pose);
  return Overlap(&object, layerMask, includeTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& rotation, int layerMask,
                                                bool includeTriggers) {
  if (!Finite(center) || !Finite(halfExtents)) return {};
  const Vector3 half = glm::max(Abs(halfExtents), Vector3(1e-6f));
  btBoxShape shape(ToBt(half));
  // Same rule as for box colliders: a smallest half size of 0.2 gives a margin of 0.02, and from
  // 0.4 up it stays at 0.04.
  shape.setMargin(std::min(0.04f, 0.1f * std::min({half.x, half.y, half.z})));
  btCollisionObject object;
  object.setCollisionShape(&shape);
  btTransform pose;
  pose.setOrigin(ToBt(center));
  pose.setRotation(ToBt(Quat::Normalize(rotation)));
  object.setWorldTransform(pose);
  return Overlap(&object, layerMask, includeTriggers);
}

// Finds every pair touching now, then works out exits and entries against pairs_, which holds the
// pairs already reported as entered.
void PhysicsWorld::UpdateTriggers() {
  SyncAll(-1, true);
  auto find = [](const std::vector<Pair>& list, const Collider* x, const Collider* y) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].Is(x, y)) return static_cast<int>(i);
    return -1;
  };
  // Each pair holds plain addresses for comparing, which is possible even after a collider is
  // gone, and references for reaching the colliders when reporting.
  std::vector<Pair> now;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider* trigger = colliders_[i];
    ColliderBody& b = *trigger->body_;
    // A trigger without a shape is not in Bullet's world and has nothing to test; one being
    // destroyed finds nothing, so its pairs end as exits.
    if (!trigger->isTrigger || !b.inWorld || !Accepts(trigger, -1, true)) continue;
    OverlapCallback cb;
    cb.self = &b.object;
    // The trigger's own mask limits what it finds. Other triggers are included by the callback's
    // default.
    cb.layerMask = trigger->triggerLayers;
    backend_->world.contactTest(&b.object, cb);
    for (Collider* other : cb.found) {
      // Volumes of one object do not trigger each other.
      if (&other->gameObject() == &trigger->gameObject()) continue;
      if (find(now, trigger, other) < 0)
        now.push_back({trigger, other, Ref<Collider>(trigger), Ref<Collider>(other)});
    }
  }
  // Exits first, then entries; each is recorded before it is reported, so a callback that
  // switches a collider off finds the books straight.
  std::vector<Pair> exits, enters;
  // With A-B and A-C recorded and A-C and A-D touching now, A-B exits, A-D enters and A-C is not
  // reported again.
  for (size_t i = 0; i < pairs_.size();) {
    if (find(now, pairs_[i].first, pairs_[i].second) < 0) {
      exits.push_back(pairs_[i]);
      pairs_.erase(pairs_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  for (const Pair& p : now)
    if (find(pairs_, p.first, p.second) < 0) enters.push_back(p);
  for (Pair& p : exits) {
    Collider* a = p.a.get();
    Collider* o = p.b.get();
    if (!a || !o) continue;
    Notify(*a, *o, false);
    Notify(*o, *a, false);
  }
  for (Pair& p : enters) {
    Collider* a = p.a.get();
    Collider* o = p.b.get();
    // Something reported before may have switched one of them off meanwhile.
    if (!a || !o || !Contains(*a) || !Contains(*o)) continue;
    // Recorded one at a time, just before its report, so that a Remove during the callback finds
    // this pair and sends its exit, but sends none for entries not yet reported.
    pairs_.push_back(p);
    Notify(*a, *o, true);
    // The first callback may have ended the pair, in which case Remove has already sent the exits;
    // an entry sent now would arrive after its own exit.
    if (find(pairs_, a, o) >= 0 && p.a && p.b) Notify(*o, *a, true);
  }
}

// Works from a copied list of references because a callback may add or remove components on the
// object. Each listener is checked again right before its call, so one disabled or destroyed by an
// earlier listener is passed over.
void PhysicsWorld::Notify(Collider& self, Collider& other, bool enter) {
  std::vector<Ref<Component>> listeners;
  for (auto& c : self.gameObject().components()) listeners.emplace_back(c.get());
  for (auto& ref : listeners) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled() || c->IsDestroyPending() || self.gameObject().IsDestroyPending())
      continue;
    if (enter)
      c->OnTriggerEnter(other);
    else
      c->OnTriggerExit(other);
  }
}

}  // namespace sv
