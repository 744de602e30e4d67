#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "planet/BoarderHashSet.h"
#include "planet/MeshTriangle.h"
#include "planet/PlanetMeshData.h"
#include "planet/PlanetSettings.h"
#include "planet/TriangleHashSet.h"

namespace sv {

class PlanetGenerationHost;

// Midpoints made so far during one subdivision, by the key of their two end vertices. A flat
// table: a five-level planet makes thirty thousand of them.
class MidPointCache {
 public:
  // The vertex index stored for `key`, or -1.
  int Find(int key) const;
  void Insert(int key, int index);
  size_t Count() const { return count_; }

 private:
  struct Slot {
    int key;
    int index;  // -1 = free
  };
  size_t Home(int key) const;
  std::vector<Slot> table_;
  size_t count_ = 0;
};

// A planet's surface and the whole generation that builds it, free of any scene: icosphere,
// neighbours, terrain, object placement draws and the two output meshes. The generator
// component runs these steps one per frame against its scene object; the planet hash, the
// tests and the benchmarks run them directly.
//
// Every random draw goes to the engine's shared generator, which step 0 seeds with the world
// seed plus `planetID`. Draws follow the order of `MeshTriangles` and of the sets' insertion
// order, never addresses, so one seed gives one planet on every machine.
class PlanetSurface : public PlanetSettings {
 public:
  static constexpr int kGenerationSteps = 8;
  // An object placed during generation that blocks walking removes the walkable triangles
  // with a corner this close to its point (unit-sphere scale)...
  static constexpr float kPlacedHoleRadius = 0.04f;
  // ...and the main walkable region comes at least this close to it, so it can be reached.
  static constexpr float kPlacedReach = 0.15f;

  PlanetSurface();
  explicit PlanetSurface(const PlanetSettings& settings);
  ~PlanetSurface();
  // Sets and neighbour lists point into this surface's own triangles.
  PlanetSurface(const PlanetSurface&) = delete;
  PlanetSurface& operator=(const PlanetSurface&) = delete;
  // Moving keeps every triangle where it is.
  PlanetSurface(PlanetSurface&&) noexcept;
  PlanetSurface& operator=(PlanetSurface&&) noexcept;

  void ApplySettings(const PlanetSettings& settings) { PlanetSettings::operator=(settings); }
  const PlanetSettings& Settings() const { return *this; }

  int Seed = 0;
  // Every triangle of the surface in creation order: the render order and the scan order.
  std::vector<MeshTriangle*> MeshTriangles;
  // Unit-sphere positions; only ever appended to, so indices stay valid.
  std::vector<Vector3> Vertices;
  TriangleHashSet oceans;
  TriangleHashSet continents;
  TriangleHashSet continentsSides;
  TriangleHashSet mountains;
  // The walkable triangles.
  TriangleHashSet navigation;
  // The largest piece of `navigation` that paths join, once objects are placed: the ground
  // the player walks on, where objects are placed and random points are drawn.
  TriangleHashSet mainRegion;
  // 0 at the start, 1 once the last step has run.
  float LoadingValue = 0;

  // Runs one of the steps 0 .. kGenerationSteps - 1, in order.
  void RunGenerationStep(int step, PlanetGenerationHost& host);
  // All steps at once, for headless use.
  void Generate(PlanetGenerationHost& host);

  // Icosphere and neighbours.
  void GenerateIcosphere();
  void Subdivide();
  int GetMidPointIndex(MidPointCache& cache, int indexA, int indexB);
  void CalculateNeighbors();

  // A triangle owned by this surface; not yet in `MeshTriangles`.
  MeshTriangle* NewTriangle(int a, int b, int c);
  MeshTriangle* NewTriangle(int a, int b, int c, const std::vector<Vector3>& vertices);

  // Sets, borders and extrusion.
  template <class Source>
  TriangleHashSet GetTriangles(const Vector3& center, float radius, const Source& source) const;
  std::vector<int> CloneVertices(const std::vector<int>& old_verts);
  TriangleHashSet StitchPolys(TriangleHashSet& polys, BoarderHashSet* stitchedEdge);
  TriangleHashSet Extrude(TriangleHashSet& polys, float height);
  TriangleHashSet Inset(TriangleHashSet& polys, float insetDistance);

  // Terrain.
  sv::Color FindColor(std::string_view name) const;
  void AddContinents();
  std::array<Vector3, 3>& AddBumpyness(std::array<Vector3, 3>& verts) const;
  void AddOceans();
  void AddMountains();

  // Output meshes: the walkable set, and every triangle.
  PlanetMeshData BuildNavMesh() const;
  PlanetMeshData BuildRenderMesh() const;

  // Objects placed during generation: the draws and the holes they cut into `navigation`.
  using PlaceFn =
      std::function<void(const SpawnableObjects& entry, const Vector3& direction, float turn)>;
  void PlaceObjects(const PlaceFn& place);
  // A random point of the main walkable region projected onto the sphere of radius `Radius`
  // around `center`.
  Vector3 GetRandomPoint(const Vector3& center) const;

 private:
  // Adds to `into` every triangle of `source` with a corner within `radius` of `center`.
  template <class Source>
  void CollectTriangles(const Vector3& center, float radius, const Source& source,
                        TriangleHashSet& into) const;
  void ClearSurface();

  // Triangles live in chunks so that their addresses never move; each is built in place.
  class Store {
   public:
    Store() = default;
    Store(Store&& o) noexcept;
    Store& operator=(Store&& o) noexcept;
    ~Store() { Release(); }
    template <class... Args>
    MeshTriangle* Emplace(Args&&... args) {
      if (chunks_.empty() || used_ == kChunk) {
        chunks_.push_back(
            static_cast<MeshTriangle*>(::operator new(kChunk * sizeof(MeshTriangle))));
        used_ = 0;
      }
      return new (chunks_.back() + used_++) MeshTriangle(std::forward<Args>(args)...);
    }

   private:
    static constexpr size_t kChunk = 4096;
    void Release();
    std::vector<MeshTriangle*> chunks_;
    size_t used_ = 0;
  };
  Store store_;
  mutable std::vector<uint8_t> nearScratch_;
};

template <class Source>
void PlanetSurface::CollectTriangles(const Vector3& center, float radius, const Source& source,
                                     TriangleHashSet& into) const {
  if (!(radius >= 0)) return;  // negative radii select nothing
  // The test is |p - c| <= radius in float, per corner. The squared bound only skips the
  // square root for corners that are clearly too far, with a margin far above float rounding.
  const float farSq = radius * radius * 1.0001f + 1e-30f;
  auto within = [&](const Vector3& p) {
    const Vector3 d = p - center;
    const float sq = d.x * d.x + d.y * d.y + d.z * d.z;
    return sq <= farSq && std::sqrt(sq) <= radius;
  };
  size_t count = 0;
  if constexpr (std::is_same_v<Source, TriangleHashSet>) {
    count = source.Count();
  } else {
    count = source.size();
  }
  if (count * 3 < Vertices.size()) {
    for (MeshTriangle* t : source) {
      const auto& c = t->VertexIndices;
      if (within(Vertices[c[0]]) || within(Vertices[c[1]]) || within(Vertices[c[2]])) into.Add(t);
    }
    return;
  }
  // Large sources: every vertex is tested once instead of once per triangle that uses it.
  nearScratch_.resize(Vertices.size());
  for (size_t v = 0; v < Vertices.size(); ++v) nearScratch_[v] = within(Vertices[v]);
  for (MeshTriangle* t : source) {
    const auto& c = t->VertexIndices;
    if (nearScratch_[c[0]] | nearScratch_[c[1]] | nearScratch_[c[2]]) into.Add(t);
  }
}

template <class Source>
TriangleHashSet PlanetSurface::GetTriangles(const Vector3& center, float radius,
                                            const Source& source) const {
  TriangleHashSet result;
  CollectTriangles(center, radius, source, result);
  return result;
}

}  // namespace sv
