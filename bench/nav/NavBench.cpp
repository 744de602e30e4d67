// Path queries on a planet-sized graph, and the same query workload on a flat triangle grid
// against Detour (a dtNavMesh made directly from the same triangles, findPath plus
// findStraightPath). The last line is the ratio of our time over Detour's, both measured
// here, side by side, in alternating rounds.

#include <benchmark/benchmark.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/nav/NavGraph.h"
#include "platform/random/Random.h"
#include "platform/nav/TestIcosphere.h"

namespace sv {
namespace {

// A 128 by 80 grid of unit squares: 20,480 triangles, as many as a level-5 planet.
constexpr int kGridX = 128, kGridZ = 80;
// One iteration of a flat grid benchmark answers all of these, so its time is for 200 queries and
// not for one.
constexpr int kQueries = 200;

// Scanned on the first call and kept until the process ends. Callers fetch it before their timed
// loop, which keeps the scan out of the results.
NavGraph& Planet5() {
  static NavGraph* g = [] {
    auto* graph = new NavGraph();
    test::FlatMesh m = test::Icosphere(5);
    graph->SetSourceMesh(m.vertices, m.triangles);
    graph->offset = {0, 0, 0};
    graph->scale = 19.9f;
    graph->Scan();
    return graph;
  }();
  return *g;
}

// The two ends are opposite each other, so the search has to cross half the planet. The direction
// is not normalised: its length is about 1.063, which puts both ends some 21.2 from the centre.
void BM_PlanetAntipodalPath(benchmark::State& state) {
  NavGraph& g = Planet5();
  std::vector<Vector3> path;
  const Vector3 a = Vector3(0.3f, 1, 0.2f) * 19.9f, b = -a;
  for (auto _ : state) {
    // The same vector is passed each time, so its storage can be reused, and after the loop it
    // still holds the last path for the points counter.
    const bool ok = g.FindPath(a, b, path);
    benchmark::DoNotOptimize(ok);
  }
  state.counters["triangles"] = g.TriangleCount();
  state.counters["points"] = static_cast<double>(path.size());
}
BENCHMARK(BM_PlanetAntipodalPath)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The points lie between 19 and 21 from the centre, on both sides of the graph's scale of 19.9.
// They are drawn before the loop, so the random generator is not timed.
void BM_PlanetNearest(benchmark::State& state) {
  NavGraph& g = Planet5();
  RandomGenerator rng(3);
  std::vector<Vector3> points(1024);
  for (auto& p : points) p = rng.OnUnitSphere() * rng.Range(19.0f, 21.0f);
  size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the index from 1023 back to 0. It works only while the number of points is a
    // power of two, so change both together.
    benchmark::DoNotOptimize(g.GetNearest(points[i++ & 1023]));
  }
}
BENCHMARK(BM_PlanetNearest)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The flat grid, once as our graph and once as a Detour mesh, with one fixed query set.
struct Flat {
  test::FlatMesh mesh;
  NavGraph graph;
  dtNavMesh* detour = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  // One question in both forms: the end points, the triangles they lie on in our graph, and the
  // polygon references in Detour. Finding these once here keeps the nearest lookups out of the
  // timed path queries.
  struct Query {
    Vector3 a, b;
    int triA, triB;
    dtPolyRef refA, refB;
  };
  std::vector<Query> queries;

  // The order is fixed: the mesh feeds both BuildDetour and the graph, and the query set needs the
  // scanned graph as well as the Detour query object.
  Flat() {
    mesh = test::FlatGrid(kGridX, kGridZ, 1.0f);
    graph.SetSourceMesh(mesh.vertices, mesh.triangles);
    graph.Scan();
    BuildDetour();
    RandomGenerator rng(11);
    // Half extents of the box Detour searches around each point. The points are already on the
    // floor, so a small box is enough.
    const float ext[3] = {0.5f, 1.0f, 0.5f};
    for (int i = 0; i < kQueries; ++i) {
      Query q;
      q.a = {rng.Range(0.1f, kGridX - 0.1f), 0, rng.Range(0.1f, kGridZ - 0.1f)};
      q.b = {rng.Range(0.1f, kGridX - 0.1f), 0, rng.Range(0.1f, kGridZ - 0.1f)};
      const NavNearest na = graph.GetNearest(q.a), nb = graph.GetNearest(q.b);
      q.triA = na.triangle;
      q.triB = nb.triangle;
      // The snapped points replace the random ones, so both sides search between identical
      // coordinates. Detour's own nearest points, pa and pb, are not used.
      q.a = na.point;
      q.b = nb.point;
      float pa[3], pb[3];
      query->findNearestPoly(&q.a.x, ext, &filter, &q.refA, pa);
      query->findNearestPoly(&q.b.x, ext, &filter, &q.refB, pb);
      queries.push_back(q);
    }
  }

  void BuildDetour() {
    // Welded corners in Detour's quantized units (half a unit per step: exact on this grid).
    const float cs = 0.5f, ch = 0.5f;
    // Maps a quantized corner to its index in verts. The mesh stores three corners of its own for
    // each triangle, and Detour can only link triangles that share vertex indices.
    std::map<std::pair<int, int>, int> ids;
    std::vector<unsigned short> verts;
    std::vector<unsigned short> polys;
    const int nvp = 3;
    const int n = mesh.TriangleCount();
    std::vector<int> tri(3 * n);
    for (int t = 0; t < n; ++t)
      for (int k = 0; k < 3; ++k) {
        const Vector3 p = mesh.vertices[3 * t + k];
        // Adding 0.5 before the cast rounds to the nearest step for coordinates that are not
        // negative: x = 5 gives 10.5 and so 10, and the far edge at 128 gives 256.
        const std::pair<int, int> key(static_cast<int>(p.x / cs + 0.5f), static_cast<int>(p.z / cs + 0.5f));
        auto [it, fresh] = ids.try_emplace(key, static_cast<int>(ids.size()));
        if (fresh) verts.insert(verts.end(), {static_cast<unsigned short>(key.first), 0,
                                              static_cast<unsigned short>(key.second)});
        tri[3 * t + k] = it->second;
      }
    // Detour wants the neighbour across each edge written next to the corners.
    std::map<std::pair<int, int>, std::pair<int, int>> edges;
    // 0xffff marks an edge with no neighbour. Detour reads any entry with the top bit set as a
    // border or portal, so triangle numbers must stay below 32,768; the grid's 20,480 fit, but a
    // much larger grid would not.
    std::vector<unsigned short> nei(3 * n, 0xffff);
    for (int t = 0; t < n; ++t)
      for (int k = 0; k < 3; ++k) {
        // Sorting the two indices gives a shared edge one key, whichever way each triangle walks
        // it: 9 to 4 and 4 to 9 both become (4, 9). The pair holds references into tri, which must
        // not be resized while it is in use.
        const auto key = std::minmax(tri[3 * t + k], tri[3 * t + (k + 1) % 3]);
        auto it = edges.find(key);
        if (it == edges.end()) {
          edges.emplace(key, std::make_pair(t, k));
        } else {
          // The second triangle to reach an edge finds the first one's number and side in the map,
          // and the link is written in both directions. Edges met once keep 0xffff.
          nei[3 * t + k] = static_cast<unsigned short>(it->second.first);
          nei[3 * it->second.first + it->second.second] = static_cast<unsigned short>(t);
        }
      }
    // Each polygon takes 2 * nvp = 6 entries, three corners and then three neighbours. Neighbour k
    // belongs to the edge from corner k to the next corner, the same numbering the edge loop used.
    for (int t = 0; t < n; ++t) {
      // The grid's triangles already wind as Detour's polygons do (clockwise seen from above).
      for (int k = 0; k < 3; ++k) polys.push_back(static_cast<unsigned short>(tri[3 * t + k]));
      for (int k = 0; k < 3; ++k) polys.push_back(nei[3 * t + k]);
    }
    // The default query filter accepts a polygon only if it has at least one included flag, so a
    // flag of 0 would make the whole grid impassable. All polygons share one area, so none costs
    // more to cross than another.
    std::vector<unsigned short> flags(n, 1);
    std::vector<unsigned char> areas(n, 63);
    dtNavMeshCreateParams params;
    // Zeroing leaves the optional inputs, such as the detail mesh and off-mesh links, null and
    // their counts at 0.
    std::memset(&params, 0, sizeof(params));
    params.verts = verts.data();
    params.vertCount = static_cast<int>(verts.size() / 3);
    params.polys = polys.data();
    params.polyFlags = flags.data();
    params.polyAreas = areas.data();
    params.polyCount = n;
    params.nvp = nvp;
    params.walkableHeight = 2;
    params.walkableRadius = 0.5f;
    params.walkableClimb = 0.5f;
    params.bmin[0] = 0, params.bmin[1] = -1, params.bmin[2] = 0;
    params.bmax[0] = kGridX, params.bmax[1] = 1, params.bmax[2] = kGridZ;
    // These must be the steps the corners were quantized with, since Detour turns the integers
    // back into positions as bmin plus index times step.
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;
    // bmin y is -1: the floor at y = 0 sits two height steps up.
    for (size_t i = 1; i < verts.size(); i += 3) verts[i] = 2;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
      std::fprintf(stderr, "dtCreateNavMeshData failed\n");
      std::abort();
    }
    detour = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh takes ownership of the data block, so it must not be freed
    // here.
    if (dtStatusFailed(detour->init(data, size, DT_TILE_FREE_DATA))) std::abort();
    query = dtAllocNavMeshQuery();
    // The node pool is larger than the 20,480 polygons, so a search across the whole grid does not
    // run out of nodes and return a partial path.
    if (dtStatusFailed(query->init(detour, 32768))) std::abort();
  }
};

Flat& FlatWorld() {
  static Flat* f = new Flat();
  return *f;
}

float PathLength(const std::vector<Vector3>& p) {
  float s = 0;
  for (size_t i = 1; i < p.size(); ++i) s += glm::length(p[i] - p[i - 1]);
  return s;
}

// Holds the output buffers of both sides, so that they are reused from query to query. Each pass
// starts its length again at 0, so after many iterations the value is still the total of one pass
// over the query set.
struct Workload {
  std::vector<Vector3> path;
  std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(8192);
  std::vector<float> straight = std::vector<float>(3 * 2048);
  double oursLength = 0, detourLength = 0;

  void Ours(Flat& f) {
    oursLength = 0;
    for (const auto& q : f.queries) {
      f.graph.FindPath(q.triA, q.a, q.triB, q.b, path);
      oursLength += PathLength(path);
    }
  }
  // findPath gives the corridor of polygons and findStraightPath pulls it into corner points,
  // which together match what FindPath is asked for on our side. If no corridor is found, ns stays
  // 0 and the query adds no length.
  void Detour(Flat& f) {
    detourLength = 0;
    for (const auto& q : f.queries) {
      int n = 0, ns = 0;
      f.query->findPath(q.refA, q.refB, &q.a.x, &q.b.x, &f.filter, polys.data(), &n,
                        static_cast<int>(polys.size()));
      f.query->findStraightPath(&q.a.x, &q.b.x, polys.data(), n, straight.data(), nullptr, nullptr,
                                &ns, static_cast<int>(straight.size() / 3));
      for (int i = 1; i < ns; ++i)
        detourLength += glm::length(Vector3(straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]) -
                                    Vector3(straight[3 * i - 3], straight[3 * i - 2], straight[3 * i - 1]));
    }
  }
};

// One benchmark per side of the comparison; `ours` picks the side.
void BM_FlatGrid(benchmark::State& state, bool ours) {
  Flat& f = FlatWorld();
  Workload w;
  // Summing the path lengths is part of the timed work on both sides.
  for (auto _ : state) ours ? w.Ours(f) : w.Detour(f);
  state.counters["queries"] = kQueries;
  state.counters["length"] = ours ? w.oursLength : w.detourLength;
}
BENCHMARK_CAPTURE(BM_FlatGrid, Ours, true)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_FlatGrid, Detour, false)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Takes a copy because it sorts. For the 15 rounds it picks index 7; an even count would give the
// upper of the two middle values, and an empty vector is not allowed.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace
}  // namespace sv

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // The ratio: both workloads in alternating rounds, medians compared.
  using Clock = std::chrono::steady_clock;
  sv::Flat& f = sv::FlatWorld();
  sv::Workload w;
  std::vector<double> ours, detour;
  // One untimed round of each, so that buffers have grown and caches are filled before the clock
  // starts.
  w.Ours(f);
  w.Detour(f);
  // Alternating the sides within each round spreads slow changes in machine speed over both,
  // instead of charging them to whichever ran last.
  for (int round = 0; round < 15; ++round) {
    auto t0 = Clock::now();
    w.Ours(f);
    auto t1 = Clock::now();
    w.Detour(f);
    auto t2 = Clock::now();
    ours.push_back(std::chrono::duration<double>(t1 - t0).count());
    detour.push_back(std::chrono::duration<double>(t2 - t1).count());
  }
  const double o = sv::Median(ours), d = sv::Median(detour);
  std::printf("# flat grid, %d queries: ours %.1f us, detour %.1f us; path length ours %.1f, detour %.1f\n",
              sv::kQueries, o * 1e6, d * 1e6, w.oursLength, w.detourLength);
  // Both must have answered the same questions: similar total lengths.
  if (w.detourLength <= 0 || std::fabs(w.oursLength / w.detourLength - 1) > 0.1)
    std::printf("# warning: the two path sets differ; the comparison is not like for like\n");
  // Below 1 means our queries were faster: 600 us against 800 us prints 0.750.
  std::printf("nav_query_ratio_vs_detour=%.3f\n", o / d);
  return 0;
}
