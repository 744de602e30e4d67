#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "planet/PlanetGenerationHost.h"
#include "planet/PlanetSurface.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace sv {

class Planet;
class Material;
class Mesh;
class MeshRenderer;
class MeshFilter;
class MeshCollider;

// Builds its planet's surface from the world seed, one step per frame, on its own scene
// object: render mesh and collider (layer 6), the walkable mesh as navigation graph
// `planetID`, and the objects placed during generation as children. The configured fields
// are those of PlanetSettings; the geometry and terrain are PlanetSurface's.
class PlanetGenerator : public Component, public PlanetSurface, private PlanetGenerationHost {
 public:
  // The planet surface's colliders are on this layer; building placement ignores it.
  static constexpr int kSurfaceLayer = 6;

  // Wiring to other systems, filled by the scene builder.
  struct Hooks {
    // The selected world's seed (0 when unset).
    std::function<int32_t()> selectedWorldSeed;
  };
  static Hooks& hooks();

  // Configured.
  std::shared_ptr<Material> PlanetMaterial;
  MeshRenderer* renderer = nullptr;
  MeshFilter* meshHolder = nullptr;
  MeshCollider* meshCollider = nullptr;
  Planet* planet = nullptr;
  // The planet spawner's StartProcess; begun when the surface is done.
  std::function<void()> spawnerStartProcess;

  // Run-time.
  std::shared_ptr<Mesh> planetMesh;
  std::shared_ptr<Mesh> navMesh;
  // The objects the last generation placed, in placement order.
  std::vector<Ref<GameObject>> placedObjects;

  // Starts the generation routine; its first step runs at once.
  void StartGeneration();
  using PlanetSurface::GetRandomPoint;
  // A random walkable point on the sphere of radius `Radius`, in world space.
  Vector3 GetRandomPoint() const;
  // The first placed object whose name contains `text`.
  GameObject* FindSpawnedObjectByContains(std::string_view text) const;

  void Update() override;

 private:
  Routine Generation();

  int32_t WorldSeed() override;
  Vector3 WorldPosition() override;
  void PrepareObject() override;
  void SetScale(float radius) override;
  void DestroyPlacedObjects() override;
  void PlaceObject(const SpawnableObjects& entry, const Vector3& direction, float turn) override;
  void SetNavigationMesh(PlanetMeshData mesh, int graphIndex, const Vector3& offset,
                         float scale) override;
  void SetRenderMesh(PlanetMeshData mesh) override;
  void StartSpawner() override;
};

}  // namespace sv
