/*
 * Generates a planet without a scene and folds the result into one 64-bit number. PlanetHash runs
 * the steps against HeadlessHost, which supplies the seed and inherits the defaults for the rest;
 * HashPlanetSurface then feeds the surface to Hasher. The order of feeding is part of the result,
 * so changing it changes the hashes.
 */
#include "planet/PlanetHash.h"

#include <cstring>
#include <unordered_map>

#include "planet/PlanetGenerationHost.h"
#include "planet/PlanetSurface.h"

namespace sv {
namespace {

// FNV-1a over 32-bit words, with a final avalanche so that nearby inputs spread out.
class Hasher {
 public:
  void Word(uint32_t w) {
    h_ ^= w;
    h_ *= 0x100000001B3ull;
  }
  void Int(int v) { Word(static_cast<uint32_t>(v)); }
  // Copies the bits rather than the value: 0.0 and -0.0 compare equal but hash differently.
  void Float(float f) {
    uint32_t w;
    std::memcpy(&w, &f, sizeof w);
    Word(w);
  }
  uint64_t Result() const {
    uint64_t z = h_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  uint64_t h_ = 0xCBF29CE484222325ull;
};

class HeadlessHost : public PlanetGenerationHost {
 public:
  explicit HeadlessHost(int32_t worldSeed) : worldSeed_(worldSeed) {}
  int32_t WorldSeed() override { return worldSeed_; }

 private:
  int32_t worldSeed_;
};

}  // namespace

uint64_t HashPlanetSurface(const PlanetSurface& surface) {
  Hasher h;
  // The count goes in ahead of the elements, marking where one list ends and the next begins.
  h.Int(static_cast<int>(surface.Vertices.size()));
  for (const Vector3& v : surface.Vertices) {
    h.Float(v.x);
    h.Float(v.y);
    h.Float(v.z);
  }
  h.Int(static_cast<int>(surface.MeshTriangles.size()));
  // The walkable set holds pointers, whose values can differ between runs, so each is hashed as
  // its index in MeshTriangles.
  std::unordered_map<const MeshTriangle*, int> position;
  position.reserve(surface.MeshTriangles.size());
  for (size_t i = 0; i < surface.MeshTriangles.size(); ++i) {
    const MeshTriangle& t = *surface.MeshTriangles[i];
    position.emplace(&t, static_cast<int>(i));
    for (int v : t.VertexIndices) h.Int(v);
    h.Float(t.Color.r);
    h.Float(t.Color.g);
    h.Float(t.Color.b);
    h.Float(t.Color.a);
    for (const Vector2& uv : t.UVs) {
      h.Float(uv.x);
      h.Float(uv.y);
    }
  }
  h.Int(static_cast<int>(surface.navigation.Count()));
  for (const MeshTriangle* t : surface.navigation) {
    auto it = position.find(t);
    // No index is negative, so -1 marks a walkable triangle that is not in the list.
    h.Int(it == position.end() ? -1 : it->second);
  }
  return h.Result();
}

uint64_t PlanetHash(const PlanetSettings& settings, int32_t worldSeed) {
  PlanetSurface surface(settings);
  HeadlessHost host(worldSeed);
  surface.Generate(host);
  return HashPlanetSurface(surface);
}

}  // namespace sv
