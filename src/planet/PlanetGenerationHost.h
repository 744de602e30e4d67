#pragma once

#include <cstdint>

#include "planet/PlanetMeshData.h"
#include "planet/PlanetSettings.h"

namespace sv {

// What the generation steps need from the scene around the planet. The generator component
// answers with its scene object, renderer, collider and navigation graph; headless runs (the
// planet hash, tests, benchmarks) use the defaults, which do nothing.
class PlanetGenerationHost {
 public:
  virtual ~PlanetGenerationHost() = default;

  // The selected world's seed; the planet adds its number.
  virtual int32_t WorldSeed() = 0;
  // The generator's world position (centre of the planet).
  virtual Vector3 WorldPosition() { return Vec3::zero(); }
  // Step 0: make sure renderer, mesh holder, collider and planet are there.
  virtual void PrepareObject() {}
  // Step 1: the surface is built on the unit sphere; the object carries the radius.
  virtual void SetScale(float radius) {}
  // Step 4, before placing: the previous generation's objects go.
  virtual void DestroyPlacedObjects() {}
  // Step 4: one object of `entry` standing on the surface at unit direction `direction`,
  // turned about it by `turn` x 360 degrees.
  virtual void PlaceObject(const SpawnableObjects& entry, const Vector3& direction, float turn) {}
  // Step 4: the walkable mesh for path search graph `planetID`.
  virtual void SetNavigationMesh(PlanetMeshData mesh, int graphIndex, const Vector3& offset,
                                 float scale) {}
  // Step 7: the visible and collision surface.
  virtual void SetRenderMesh(PlanetMeshData mesh) {}
  // Step 7: resources start topping up.
  virtual void StartSpawner() {}
};

}  // namespace sv
