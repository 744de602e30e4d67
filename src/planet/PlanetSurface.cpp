#include "planet/PlanetSurface.h"

#include "planet/WalkableRegions.h"

#include <algorithm>

#include <fmt/format.h>

#include "planet/PlanetGenerationHost.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace sv {
namespace {

Vector3 FlatNormal(const Vector3& p0, const Vector3& p1, const Vector3& p2) {
  return Vec3::Normalize(Vec3::Cross(p1 - p0, p2 - p0));
}

// Positions and normals of the triangles, three vertices each.
template <class Triangles>
void WriteTriangles(const Triangles& triangles, size_t count, const std::vector<Vector3>& verts,
                    bool smooth, PlanetMeshData& mesh) {
  mesh.vertices.resize(count * 3);
  mesh.normals.resize(count * 3);
  mesh.indices.resize(count * 3);
  size_t k = 0;
  for (const MeshTriangle* t : triangles) {
    const Vector3& p0 = verts[t->VertexIndices[0]];
    const Vector3& p1 = verts[t->VertexIndices[1]];
    const Vector3& p2 = verts[t->VertexIndices[2]];
    mesh.vertices[k] = p0;
    mesh.vertices[k + 1] = p1;
    mesh.vertices[k + 2] = p2;
    if (smooth) {
      mesh.normals[k] = Vec3::Normalize(p0);
      mesh.normals[k + 1] = Vec3::Normalize(p1);
      mesh.normals[k + 2] = Vec3::Normalize(p2);
    } else {
      const Vector3 n = FlatNormal(p0, p1, p2);
      mesh.normals[k] = mesh.normals[k + 1] = mesh.normals[k + 2] = n;
    }
    for (int c = 0; c < 3; ++c) mesh.indices[k + c] = static_cast<uint32_t>(k + c);
    k += 3;
  }
}

}  // namespace

PlanetSurface::Store::Store(Store&& o) noexcept : chunks_(std::move(o.chunks_)), used_(o.used_) {
  o.chunks_.clear();
  o.used_ = 0;
}

PlanetSurface::Store& PlanetSurface::Store::operator=(Store&& o) noexcept {
  if (this != &o) {
    Release();
    chunks_ = std::move(o.chunks_);
    used_ = o.used_;
    o.chunks_.clear();
    o.used_ = 0;
  }
  return *this;
}

void PlanetSurface::Store::Release() {
  for (size_t c = 0; c < chunks_.size(); ++c) {
    const size_t built = c + 1 == chunks_.size() ? used_ : kChunk;
    for (size_t i = 0; i < built; ++i) chunks_[c][i].~MeshTriangle();
    ::operator delete(chunks_[c]);
  }
  chunks_.clear();
  used_ = 0;
}

size_t MidPointCache::Home(int key) const {
  return static_cast<size_t>((static_cast<uint32_t>(key) * 0x9E3779B1u) >> 7) & (table_.size() - 1);
}

int MidPointCache::Find(int key) const {
  if (table_.empty()) return -1;
  for (size_t i = Home(key);; i = (i + 1) & (table_.size() - 1)) {
    if (table_[i].index < 0) return -1;
    if (table_[i].key == key) return table_[i].index;
  }
}

void MidPointCache::Insert(int key, int index) {
  if ((count_ + 1) * 2 > table_.size()) {
    std::vector<Slot> old = std::move(table_);
    table_.assign(std::max<size_t>(64, old.size() * 2), Slot{0, -1});
    for (const Slot& s : old) {
      if (s.index < 0) continue;
      size_t i = Home(s.key);
      while (table_[i].index >= 0) i = (i + 1) & (table_.size() - 1);
      table_[i] = s;
    }
  }
  size_t i = Home(key);
  while (table_[i].index >= 0) {
    if (table_[i].key == key) {
      table_[i].index = index;
      return;
    }
    i = (i + 1) & (table_.size() - 1);
  }
  table_[i] = Slot{key, index};
  ++count_;
}

PlanetSurface::PlanetSurface() = default;
PlanetSurface::PlanetSurface(const PlanetSettings& settings) : PlanetSettings(settings) {}
PlanetSurface::~PlanetSurface() = default;
PlanetSurface::PlanetSurface(PlanetSurface&&) noexcept = default;
PlanetSurface& PlanetSurface::operator=(PlanetSurface&&) noexcept = default;

MeshTriangle* PlanetSurface::NewTriangle(int a, int b, int c) {
  return store_.Emplace(a, b, c);
}

MeshTriangle* PlanetSurface::NewTriangle(int a, int b, int c,
                                         const std::vector<Vector3>& vertices) {
  return store_.Emplace(a, b, c, vertices);
}

// ---------------------------------------------------------------------------------------------
// Generation steps

void PlanetSurface::RunGenerationStep(int step, PlanetGenerationHost& host) {
  switch (step) {
    case 0:
      LoadingValue = 0;
      Seed = static_cast<int32_t>(static_cast<uint32_t>(host.WorldSeed()) +
                                  static_cast<uint32_t>(planetID));
      Random::InitState(Seed);
      host.PrepareObject();
      break;
    case 1:
      host.SetScale(Radius);
      GenerateIcosphere();
      break;
    case 2:
      LoadingValue = 0.1f;
      CalculateNeighbors();
      break;
    case 3:
      LoadingValue = 0.2f;
      AddContinents();
      break;
    case 4: {
      LoadingValue = 0.4f;
      host.DestroyPlacedObjects();
      PlaceObjects([&host](const SpawnableObjects& entry, const Vector3& direction, float turn) {
        host.PlaceObject(entry, direction, turn);
      });
      // Taken before oceans and mountains move any vertex: the lowland stays on the sphere.
      host.SetNavigationMesh(BuildNavMesh(), planetID, host.WorldPosition(), Radius - 0.1f);
      break;
    }
    case 5:
      LoadingValue = 0.6f;
      AddOceans();
      break;
    case 6:
      LoadingValue = 0.8f;
      AddMountains();
      break;
    case 7:
      host.SetRenderMesh(BuildRenderMesh());
      host.StartSpawner();
      // Set last, so that whoever waits for 1 finds the mesh in place.
      LoadingValue = 1;
      break;
    default:
      break;
  }
}

void PlanetSurface::Generate(PlanetGenerationHost& host) {
  for (int step = 0; step < kGenerationSteps; ++step) RunGenerationStep(step, host);
}

// ---------------------------------------------------------------------------------------------
// Icosphere and neighbours

void PlanetSurface::ClearSurface() {
  oceans.Clear();
  continents.Clear();
  continentsSides.Clear();
  mountains.Clear();
  navigation.Clear();
  mainRegion.Clear();
  MeshTriangles.clear();
  Vertices.clear();
  store_ = Store{};
}

void PlanetSurface::GenerateIcosphere() {
  ClearSurface();
  const float a = 0.5257311f;
  const float b = 0.8506508f;
  Vertices = {{-a, b, 0},  {a, b, 0},  {-a, -b, 0}, {a, -b, 0}, {0, -a, b},  {0, a, b},
              {0, -a, -b}, {0, a, -b}, {b, 0, -a},  {b, 0, a},  {-b, 0, -a}, {-b, 0, a}};
  static constexpr int kFaces[20][3] = {
      {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
      {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
      {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  MeshTriangles.reserve(20);
  for (const auto& f : kFaces) MeshTriangles.push_back(NewTriangle(f[0], f[1], f[2], Vertices));
  Subdivide();
}

void PlanetSurface::Subdivide() {
  int levels = IcosphereSubdivisions;
  if (levels > kMaxIcosphereSubdivisions) {
    // Past six levels vertex indices no longer fit the midpoint key and the mesh would tear.
    Log::Error(
        fmt::format("planet {}: IcosphereSubdivisions {} is above the supported {}; "
                    "building {} levels",
                    planetID, levels, kMaxIcosphereSubdivisions, kMaxIcosphereSubdivisions));
    levels = kMaxIcosphereSubdivisions;
  }
  if (levels <= 0) return;
  // The in-between levels are dropped as soon as the next one exists, so they are kept as
  // bare corner triples; only the last level becomes triangles. Positions do not move during
  // subdivision, so each vertex's texture coordinate is computed once and shared by all the
  // triangles that use it: the same values as computing them per corner.
  std::vector<std::array<int, 3>> faces;
  faces.reserve(MeshTriangles.size());
  for (const MeshTriangle* t : MeshTriangles) faces.push_back(t->VertexIndices);
  MidPointCache cache;
  std::vector<std::array<int, 3>> next;
  for (int level = 0; level < levels; ++level) {
    Vertices.reserve(Vertices.size() + faces.size() * 3 / 2 + 1);
    next.clear();
    next.reserve(faces.size() * 4);
    for (const auto& f : faces) {
      const int a = f[0], b = f[1], c = f[2];
      const int ab = GetMidPointIndex(cache, a, b);
      const int bc = GetMidPointIndex(cache, b, c);
      const int ca = GetMidPointIndex(cache, c, a);
      next.push_back({a, ab, ca});
      next.push_back({b, bc, ab});
      next.push_back({c, ca, bc});
      next.push_back({ab, bc, ca});
    }
    std::swap(faces, next);
  }

  std::vector<Vector2> uvs(Vertices.size());
  for (size_t v = 0; v < Vertices.size(); ++v) uvs[v] = MeshTriangle::CalculateUV(Vertices[v]);
  store_ = Store{};
  MeshTriangles.clear();
  MeshTriangles.reserve(faces.size());
  for (const auto& f : faces) {
    MeshTriangle* t = NewTriangle(f[0], f[1], f[2]);
    t->UVs = {uvs[f[0]], uvs[f[1]], uvs[f[2]]};
    MeshTriangles.push_back(t);
  }
}

int PlanetSurface::GetMidPointIndex(MidPointCache& cache, int indexA, int indexB) {
  const int smaller = std::min(indexA, indexB);
  const int greater = std::max(indexA, indexB);
  const int key =
      static_cast<int>((static_cast<uint32_t>(smaller) << 16) + static_cast<uint32_t>(greater));
  if (const int known = cache.Find(key); known >= 0) return known;
  const Vector3 A = Vertices[indexA];
  const Vector3 B = Vertices[indexB];
  const Vector3 m = Vec3::Normalize(A + (B - A) * 0.5f);
  const int index = static_cast<int>(Vertices.size());
  Vertices.push_back(m);
  cache.Insert(key, index);
  return index;
}

void PlanetSurface::CalculateNeighbors() {
  // The same lists as comparing every pair, in the same order, in near-linear time. A triangle
  // U counts as T's neighbour when more than one of T's indices occur in U. For a triangle
  // with three different corners that means U holds both ends of one of T's edges, so the
  // candidates are the triangles around both ends of an edge: the intersection of the two
  // corners' lists. Those lists are in `MeshTriangles` order, and the few hits per triangle
  // are put in that order too. A triangle with a repeated corner takes every triangle around
  // its corners as a candidate and tests it as the comparison would.
  const size_t n = MeshTriangles.size();
  size_t vertexCount = Vertices.size();
  for (const MeshTriangle* t : MeshTriangles)
    for (int v : t->VertexIndices) vertexCount = std::max(vertexCount, static_cast<size_t>(v) + 1);
  std::vector<uint32_t> start(vertexCount + 1, 0);
  auto distinct = [](const std::array<int, 3>& c, int k) {
    return k == 0 || (k == 1 && c[1] != c[0]) || (k == 2 && c[2] != c[0] && c[2] != c[1]);
  };
  for (const MeshTriangle* t : MeshTriangles)
    for (int k = 0; k < 3; ++k)
      if (distinct(t->VertexIndices, k)) ++start[t->VertexIndices[k] + 1];
  for (size_t v = 0; v < vertexCount; ++v) start[v + 1] += start[v];
  std::vector<uint32_t> around(start[vertexCount]);
  {
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (uint32_t i = 0; i < n; ++i) {
      const auto& c = MeshTriangles[i]->VertexIndices;
      for (int k = 0; k < 3; ++k)
        if (distinct(c, k)) around[fill[c[k]]++] = i;
    }
  }

  // Corners side by side, so the test "does triangle j hold vertex b" stays in cache.
  std::vector<std::array<int, 3>> corners(n);
  for (uint32_t i = 0; i < n; ++i) corners[i] = MeshTriangles[i]->VertexIndices;

  std::vector<uint32_t> hits;
  for (uint32_t i = 0; i < n; ++i) {
    MeshTriangle* t = MeshTriangles[i];
    const auto& c = corners[i];
    hits.clear();
    if (c[0] != c[1] && c[1] != c[2] && c[0] != c[2]) {
      for (int e = 0; e < 3; ++e) {
        const int a = c[e], b = c[(e + 1) % 3];
        for (uint32_t k = start[a]; k < start[a + 1]; ++k) {
          const uint32_t j = around[k];
          const auto& u = corners[j];
          if (j != i && ((u[0] == b) | (u[1] == b) | (u[2] == b))) hits.push_back(j);
        }
      }
    } else {
      for (int k = 0; k < 3; ++k)
        if (distinct(c, k))
          hits.insert(hits.end(), around.begin() + start[c[k]], around.begin() + start[c[k] + 1]);
    }
    if (hits.size() > 1) {
      std::sort(hits.begin(), hits.end());
      hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    }
    for (uint32_t j : hits) {
      MeshTriangle* u = MeshTriangles[j];
      if (u != t && t->IsNeighbouring(*u)) t->Neighbours.push_back(u);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Stitching, extrusion, inset

std::vector<int> PlanetSurface::CloneVertices(const std::vector<int>& old_verts) {
  std::vector<int> result;
  result.reserve(old_verts.size());
  Vertices.reserve(Vertices.size() + old_verts.size());
  for (int v : old_verts) {
    const Vector3 copy = Vertices[v];
    result.push_back(static_cast<int>(Vertices.size()));
    Vertices.push_back(copy);
  }
  return result;
}

TriangleHashSet PlanetSurface::StitchPolys(TriangleHashSet& polys, BoarderHashSet* stitchedEdge) {
  TriangleHashSet result;
  BoarderHashSet edges = polys.CreateBoarderHashSet();
  const std::vector<int> former = edges.RemoveDublicates();
  const std::vector<int> clones = CloneVertices(former);
  edges.Seperate(former, clones);

  result.Reserve(edges.Count() * 2);
  MeshTriangles.reserve(MeshTriangles.size() + edges.Count() * 2);
  for (const TriangleBoarder& e : edges) {
    if (e.InnerVertices.size() < 2) continue;  // not an edge: nothing to join
    MeshTriangle* t1 = NewTriangle(e.OuterVertices[0], e.OuterVertices[1], e.InnerVertices[0]);
    MeshTriangle* t2 = NewTriangle(e.OuterVertices[1], e.InnerVertices[1], e.InnerVertices[0]);
    e.InnerTriangle->UpdateNeighbour(e.OuterTriangle, t2);
    e.OuterTriangle->UpdateNeighbour(e.InnerTriangle, t1);
    MeshTriangles.push_back(t1);
    MeshTriangles.push_back(t2);
    result.Add(t1);
    result.Add(t2);
  }

  if (!former.empty()) {
    // Only the set moves over to the clones; outside triangles keep the former indices, also
    // where they touch the border at a single corner.
    const int highest = *std::max_element(former.begin(), former.end());
    std::vector<int> cloneOf(static_cast<size_t>(highest) + 1, -1);
    for (size_t p = former.size(); p-- > 0;) cloneOf[former[p]] = clones[p];
    for (MeshTriangle* t : polys) {
      for (int& v : t->VertexIndices) {
        if (v <= highest && cloneOf[v] >= 0) v = cloneOf[v];
      }
    }
  }
  if (stitchedEdge != nullptr) *stitchedEdge = std::move(edges);
  return result;
}

TriangleHashSet PlanetSurface::Extrude(TriangleHashSet& polys, float height) {
  TriangleHashSet sides = StitchPolys(polys, nullptr);
  for (int v : polys.RemoveDublicates()) {
    const Vector3 p = Vertices[v];
    Vertices[v] = Vec3::Normalize(p) * (Vec3::Magnitude(p) + height);
  }
  return sides;
}

TriangleHashSet PlanetSurface::Inset(TriangleHashSet& polys, float insetDistance) {
  BoarderHashSet edges;
  TriangleHashSet sides = StitchPolys(polys, &edges);
  for (const auto& [v, d] : edges.GetInwardDirections(Vertices)) {
    const Vector3 p = Vertices[v];
    Vertices[v] = Vec3::Normalize(p + d * insetDistance) * Vec3::Magnitude(p);
  }
  return sides;
}

// ---------------------------------------------------------------------------------------------
// Terrain

sv::Color PlanetSurface::FindColor(std::string_view name) const {
  for (const ColorSetting& c : Colors)
    if (c.name == name) return c.color;
  return {1, 0, 1, 1};
}

void PlanetSurface::AddContinents() {
  continents = TriangleHashSet();
  for (int i = 0; i < MaxAmountOfContinents; ++i) {
    const float r = Random::Range(ContinentsMinSize, ContinentsMaxSize);
    const Vector3 c = Random::onUnitSphere();
    CollectTriangles(c, r, MeshTriangles, continents);
  }
  continents.ApplyColor(FindColor("GrassColor"));

  navigation = TriangleHashSet();
  navigation.Reserve(MeshTriangles.size());
  const uint32_t land = continents.MarkMembers();
  for (MeshTriangle* t : MeshTriangles)
    if (t->mark != land) navigation.Add(t);

  // One height for all continents of the planet.
  const float h = Random::Range(MinLandExtrusionHeight, MaxLandExtrusionHeight);
  continentsSides = Extrude(continents, h);
  continentsSides.ApplyColor(FindColor("DirtColor"));

  // Shared corners are roughened once per triangle that uses them, each time by a new factor,
  // and every triangle reads what the ones before it left.
  for (MeshTriangle* t : continents) {
    std::array<Vector3, 3> corners = {Vertices[t->VertexIndices[0]], Vertices[t->VertexIndices[1]],
                                      Vertices[t->VertexIndices[2]]};
    AddBumpyness(corners);
    for (int k = 0; k < 3; ++k) Vertices[t->VertexIndices[k]] = corners[k];
  }
}

std::array<Vector3, 3>& PlanetSurface::AddBumpyness(std::array<Vector3, 3>& verts) const {
  const std::array<Vector3, 3> original = verts;
  bool done[3] = {false, false, false};
  for (int i = 0; i < 3; ++i) {
    if (done[i]) continue;
    const float f = Random::Range(MinBumpFactor, MaxBumpFactor);
    for (int j = i; j < 3; ++j) {
      if (!done[j] && original[j] == original[i]) {
        verts[j] = original[i] * f;
        done[j] = true;
      }
    }
  }
  return verts;
}

void PlanetSurface::AddOceans() {
  oceans = TriangleHashSet();
  oceans.Reserve(MeshTriangles.size());
  const uint32_t land = continents.MarkMembers();
  for (MeshTriangle* t : MeshTriangles)
    if (t->mark != land) oceans.Add(t);
  TriangleHashSet poly(oceans);
  poly.ApplyColor(FindColor("OceanColor"));
  if (!DrawShore) return;

  const float w = Random::Range(MinShoreWidth, MaxShoreWidth);
  Inset(poly, w).ApplyColor(FindColor("ShoreColor"));
  Extrude(poly, -0.02f).ApplyColor(FindColor("OceanColor"));
  Inset(poly, 0.02f).ApplyColor(FindColor("OceanColor"));
}

void PlanetSurface::AddMountains() {
  const sv::Color dirt = FindColor("DirtColor");
  const sv::Color hill = FindColor("HillColor");
  for (int i = 0; static_cast<float>(i) < MaxAmountOfMountains; ++i) {
    const Vector3 c = Random::onUnitSphere();
    mountains = GetTriangles(c, MountainBaseSize, continents);
    mountains.ApplyColor(dirt);
    for (MeshTriangle* t : mountains) continents.Add(t);
    const float h = Random::Range(MinMountainHeight, MaxMountainHeight);
    Extrude(mountains, h).ApplyColor(dirt);
    mountains.ApplyColor(hill);

    // Two smaller hills per mountain, each around a point of its own; they may land on the
    // mountain, on open land, or nowhere on land at all.
    for (float scale : {0.33f, 0.66f}) {
      const Vector3 hc = Random::onUnitSphere();
      TriangleHashSet hills = GetTriangles(hc, MountainBaseSize * scale, continents);
      for (MeshTriangle* t : hills) continents.Add(t);
      const float hh = Random::Range(MinMountainHeight, MaxMountainHeight);
      Extrude(hills, hh).ApplyColor(dirt);
      hills.ApplyColor(hill);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Output meshes

PlanetMeshData PlanetSurface::BuildNavMesh() const {
  PlanetMeshData mesh;
  WriteTriangles(navigation, navigation.Count(), Vertices, SmoothNormals, mesh);
  return mesh;
}

PlanetMeshData PlanetSurface::BuildRenderMesh() const {
  PlanetMeshData mesh;
  const size_t n = MeshTriangles.size();
  WriteTriangles(MeshTriangles, n, Vertices, SmoothNormals, mesh);
  mesh.colors.resize(n * 3);
  mesh.uv.resize(n * 3);
  // Triangles come in long runs of one terrain colour; convert each run's colour once.
  sv::Color last{0, 0, 0, 0};
  Color32 c = Color32::From(last);
  for (size_t t = 0; t < n; ++t) {
    const MeshTriangle& tri = *MeshTriangles[t];
    if (!(tri.Color == last)) {
      last = tri.Color;
      c = Color32::From(last);
    }
    for (int k = 0; k < 3; ++k) {
      mesh.colors[3 * t + k] = c;
      mesh.uv[3 * t + k] = tri.UVs[k];
    }
  }
  return mesh;
}

// ---------------------------------------------------------------------------------------------
// Objects placed during generation

void PlanetSurface::PlaceObjects(const PlaceFn& place) {
  WalkableRegions regions(navigation, Vertices);
  // The centre of the main region's triangle nearest `c`, and that triangle.
  auto nearestMain = [&](Vector3& c) -> const MeshTriangle* {
    const MeshTriangle* near = regions.NearestInMain(c);
    if (near) {
      const auto& i = near->VertexIndices;
      c = Vec3::Normalize(Vertices[i[0]] + Vertices[i[1]] + Vertices[i[2]]);
    }
    return near;
  };
  auto cut = [&](const Vector3& c) {
    // Later tries draw from what is left; the hole may close off a piece of ground.
    for (MeshTriangle* t : GetTriangles(c, kPlacedHoleRadius, MeshTriangles)) {
      navigation.Remove(t);
      regions.Remove(t);
    }
    regions.Update();
  };
  struct Placed {
    const SpawnableObjects* entry;
    Vector3 c;
    float turn;
    const MeshTriangle* ground;
  };
  std::vector<Placed> placed;
  for (const SpawnableObjects& entry : spawnableObjects) {
    for (int k = 0; k < entry.Count; ++k) {
      const float v = Random::Range(0.0f, 1.0f);
      if (v > entry.Chance) continue;
      const MeshTriangle* picked = nullptr;
      Vector3 c = Vec3::Normalize(navigation.GetRandomPoint(&Vertices, &picked));
      // Ground that no path joins to where the player walks (a pocket at a cliff foot, an
      // enclosed basin): the object stands on the nearest reachable ground instead. The
      // draws stay the same, so the rest of the planet does too.
      if (picked && !regions.InMain(picked)) picked = nearestMain(c);
      if (entry.AffectNavmesh) cut(c);
      const float turn = Random::Range(0.0f, 1.0f);
      // With nothing walkable left the point is the planet's centre: the draws stay as they
      // are, but nothing is buried inside the planet.
      if (c == Vec3::zero()) {
        Log::Warning(
            fmt::format("planet {}: no walkable ground left for {}", planetID, entry.Object));
        continue;
      }
      placed.push_back({&entry, c, turn, picked});
    }
  }
  // A later hole can close off the ground around an earlier object. It moves to the main
  // region (a blocking one cuts its hole there; the old hole stays in ground nobody reaches).
  for (Placed& p : placed) {
    bool reached = false;
    if (p.entry->AffectNavmesh) {
      Vector3 probe = p.c;
      reached = nearestMain(probe) && glm::length(probe - p.c) <= kPlacedReach;
    } else {
      reached = regions.InMain(p.ground);
    }
    if (reached) continue;
    p.ground = nearestMain(p.c);
    if (p.entry->AffectNavmesh) cut(p.c);
  }
  mainRegion = regions.Main();
  if (place)
    for (const Placed& p : placed) place(*p.entry, p.c, p.turn);
}

Vector3 PlanetSurface::GetRandomPoint(const Vector3& center) const {
  const TriangleHashSet& ground = mainRegion.Empty() ? navigation : mainRegion;
  const Vector3 p = ground.GetRandomPoint(&Vertices);
  return center + Vec3::Normalize(p) * Radius;
}

}  // namespace sv
