// Planet generation speed: a whole planet at four and five levels, and the neighbour search
// against the plain pairwise comparison it replaces (ratio printed last).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "planet/PairwiseNeighbours.h"
#include "planet/PlanetFixtures.h"
#include "planet/PlanetSurface.h"
#include "platform/log/Log.h"

namespace sv {
namespace {

// A constant seed hands each generated planet the same world seed, so iterations and runs can be
// compared.
class HeadlessHost : public PlanetGenerationHost {
 public:
  int32_t WorldSeed() override { return 2024; }
};

// The surface is constructed, generated and destroyed inside the loop, so its allocation and
// release are part of the time.
void BM_GeneratePlanet(benchmark::State& state) {
  PlanetSettings settings = testing::RockyPlanet();
  settings.IcosphereSubdivisions = static_cast<int>(state.range(0));
  HeadlessHost host;
  size_t triangles = 0;
  for (auto _ : state) {
    PlanetSurface surface(settings);
    surface.Generate(host);
    triangles = surface.MeshTriangles.size();
    benchmark::DoNotOptimize(surface.Vertices.data());
  }
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_GeneratePlanet)
    ->Arg(4)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Makes only the icosphere, without the rest of Generate, so the neighbour benchmarks work on the
// bare triangles.
PlanetSurface Sphere(int levels) {
  PlanetSurface s;
  s.IcosphereSubdivisions = levels;
  s.GenerateIcosphere();
  return s;
}

// Empties the lists left by the previous pass. Both neighbour benchmarks call it inside the timed
// loop, so its small cost falls on each side alike.
void ClearNeighbours(PlanetSurface& s) {
  for (MeshTriangle* t : s.MeshTriangles) t->Neighbours.clear();
}

void BM_NeighboursByCorner(benchmark::State& state) {
  PlanetSurface s = Sphere(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ClearNeighbours(s);
    s.CalculateNeighbors();
    benchmark::DoNotOptimize(s.MeshTriangles.front()->Neighbours.data());
  }
}
BENCHMARK(BM_NeighboursByCorner)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_NeighboursPairwise(benchmark::State& state) {
  PlanetSurface s = Sphere(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ClearNeighbours(s);
    testing::CalculateNeighborsPairwise(s.MeshTriangles);
    benchmark::DoNotOptimize(s.MeshTriangles.front()->Neighbours.data());
  }
}
// A single pass per repetition, because comparing 20,480 triangles in pairs means up to about 210
// million pairs.
BENCHMARK(BM_NeighboursPairwise)
    ->Arg(5)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Shows the usual table and keeps each benchmark's median for the ratio.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  // A median replaces whatever is stored under the name, while a plain run is kept only if the
  // name has no value yet. The usual table is then printed by the base class.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.aggregate_name == "median" ||
          (r.aggregate_name.empty() && !medians.count(r.run_name.str())))
        medians[r.run_name.str()] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // Keyed by the run name without the aggregate suffix, with times in the unit the benchmark was
  // registered with. The ratio in main is valid because both neighbour benchmarks use
  // milliseconds.
  std::map<std::string, double> medians;
};

}  // namespace
}  // namespace sv

int main(int argc, char** argv) {
  sv::Log::SetEcho(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  sv::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto& m = reporter.medians;
  // These names are built from the registrations above: argument, iterations and repetitions.
  // Change one of those and the string here must follow, or the lookup fails.
  auto pairwise = m.find("BM_NeighboursPairwise/5/iterations:1/repeats:3");
  auto ours = m.find("BM_NeighboursByCorner/5/repeats:5");
  if (pairwise != m.end() && ours != m.end() && ours->second > 0) {
    std::printf("planet_speedup_vs_pairwise=%.1f\n", pairwise->second / ours->second);
  } else {
    // Reached when a filter left out one of the two or a name no longer matches; listing the
    // measured names shows which.
    for (const auto& [name, t] : m) std::printf("# measured %s\n", name.c_str());
    std::printf("planet_speedup_vs_pairwise=nan\n");
  }
  return 0;
}
