#pragma once

// Bullet-side state of the physics world. Included only by this folder's sources.

#include <btBulletCollisionCommon.h>

#include <memory>

#include "platform/physics/Collider.h"

namespace sv {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

struct CollisionMeshData {
  std::unique_ptr<btTriangleIndexVertexArray> arrays;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
};

struct ColliderBody {
  btCollisionObject object;
  btCollisionShape* active = nullptr;        // what the object uses
  std::unique_ptr<btCollisionShape> owned;   // null when the shared mesh shape is used as is
  std::shared_ptr<CollisionMesh> mesh;       // keeps a shared mesh alive
  Collider::Shape params;
  Vector3 scale{0, 0, 0};
  // The pose last handed to Bullet; an unchanged pose costs no broadphase update.
  Vector3 origin{0, 0, 0};  // the transform's own position; the volume sits at center from it
  Vector3 center{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  bool posed = false;
  bool built = false;
  bool inWorld = false;
  int index = -1;  // in the world's collider list
};

// Bullet answers queries here and simulates nothing: a query holds a contact manifold or a
// collision algorithm only while it runs. The default pools keep room for 4,096 of each
// (4.4 MB, allocated up front); beyond a pool Bullet takes them from the heap.
inline btDefaultCollisionConstructionInfo QueryPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 64;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
  return info;
}

struct PhysicsBackend {
  btDefaultCollisionConfiguration config{QueryPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
};

}  // namespace sv
