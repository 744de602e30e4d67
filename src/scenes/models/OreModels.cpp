/*
 * Builds low-poly ore deposits and the chunks mined from them out of two shapes, jittered
 * icospheres and crystals. Lump makes the bodies and CrystalBurst the spiky clusters, while the
 * public methods choose sizes, counts and colours. Variation comes from ModelHash of the seed and
 * an index, so the same seed and colours give the same model again. Every builder has two slots,
 * even where nothing is put in the glow slot.
 */
#include "scenes/models/OreModels.h"

#include <cmath>

namespace sv {
namespace {

constexpr int kGlow = 1;

// A lumpy body of about `size` across, a little wider than high.
void Lump(ModelBuilder& b, const Vector3& at, const Vector3& size, Color32 c, uint32_t seed,
          int subdivisions = 1, float jitter = 0.16f) {
  // Half of `size` goes in as the scale because an icosphere is scaled by its radius. The hashed
  // pitch and yaw keep lumps of different seeds from showing the same facets.
  b.Icosphere(Pose(at, {ModelHash(seed, 1) * 40.0f, ModelHash(seed, 2) * 360.0f, 0}, size * 0.5f),
              subdivisions, c, jitter, seed);
}

// Crystals of `sides` sides from near the centre along `count` spread directions.
void CrystalBurst(ModelBuilder& b, int count, int sides, float length, float radius, float tip,
                  Color32 body, Color32 tipColour, uint32_t seed, int tipSlot) {
  for (int i = 0; i < count; ++i) {
    const Vector3 dir = SpreadDirection(i, count);
    // One factor scales both length and radius, so a crystal keeps its proportions. A hash of 0.5
    // gives 0.925, which turns a length of 0.95 into about 0.88.
    const float k = 0.6f + 0.65f * ModelHash(seed, 10 + i);
    // Leaning a little off the even spread, so the cluster looks grown rather than built.
    const Vector3 lean{ModelHash(seed, 60 + i) - 0.5f, ModelHash(seed, 70 + i) - 0.5f,
                       ModelHash(seed, 80 + i) - 0.5f};
    const Quaternion turn = AlongDirection(dir + lean * 0.6f, ModelHash(seed, 30 + i) * 360.0f);
    b.Crystal(Pose(dir * 0.05f, turn, {radius * k, length * k, radius * k}), sides, tip,
              Mix(body, tipColour, 0.15f * ModelHash(seed, 50 + i)), tipColour, 0, tipSlot);
  }
}

}  // namespace

ModelBuilder OreModels::Boulder(const ModelColours& c, uint32_t seed) {
  ModelBuilder b(2);
  b.faceVariation = 0.1f;
  Lump(b, {0, 0.05f, 0}, {1.4f, 1.05f, 1.25f}, c.primary, seed);
  // The side lumps get shifted seeds so that they don't repeat the main body's shape and turn.
  Lump(b, {0.55f, -0.1f, 0.35f}, {0.7f, 0.55f, 0.6f}, Mix(c.primary, c.accent, 0.5f), seed + 7,
       0, 0.12f);
  Lump(b, {-0.45f, -0.05f, -0.45f}, {0.5f, 0.45f, 0.5f}, c.accent, seed + 13, 0, 0.1f);
  return b;
}

ModelBuilder OreModels::Vein(const ModelColours& c, uint32_t seed) {
  ModelBuilder b(2);
  b.faceVariation = 0.08f;
  Lump(b, {0, 0, 0}, {1.4f, 1.1f, 1.3f}, c.primary, seed, 1, 0.14f);
  const int nuggets = 7;
  for (int i = 0; i < nuggets; ++i) {
    const Vector3 dir = SpreadDirection(i, nuggets);
    // A little inside the body's half-size of 0.7, 0.55 and 0.65, so each nugget is partly buried
    // and never floats off the rock.
    const Vector3 at = dir * Vector3(0.6f, 0.47f, 0.56f);
    const float s = 0.24f + 0.1f * ModelHash(seed, 70 + i);
    // Flattened along the outward axis: with a hash of 0.5 a nugget has a radius of 0.29 but
    // stands only about 0.13 out from its centre.
    b.Icosphere(Pose(at, AlongDirection(dir, ModelHash(seed, 90 + i) * 360.0f), {s, s * 0.45f, s}),
                0, Shade(c.accent, 0.9f + 0.25f * ModelHash(seed, 110 + i)), 0.2f, seed + i);
  }
  return b;
}

ModelBuilder OreModels::Shard(const ModelColours& c, uint32_t seed) {
  ModelBuilder b(2);
  b.faceVariation = 0.06f;
  Lump(b, {0, 0, 0}, {1.0f, 0.85f, 0.95f}, Shade(c.primary, 0.75f), seed, 0, 0.12f);
  // The crystals start 0.05 from the centre, hidden in the core. Even the shortest, 0.6 of 0.95,
  // reaches about 0.62, past the core's half-width of 0.5.
  CrystalBurst(b, 9, 4, 0.95f, 0.17f, 0.35f, c.primary, c.accent, seed, 0);
  return b;
}

ModelBuilder OreModels::Geode(const ModelColours& c, uint32_t seed) {
  ModelBuilder b(2);
  b.faceVariation = 0.1f;
  Lump(b, {0, 0, 0}, {1.35f, 1.05f, 1.3f}, c.primary, seed, 1, 0.12f);
  const int patches = 6;
  for (int i = 0; i < patches; ++i) {
    const Vector3 dir = SpreadDirection(i, patches);
    const Quaternion turn = AlongDirection(dir, ModelHash(seed, 20 + i) * 360.0f);
    // A flat crust patch on the surface with a little crystal standing out of it.
    b.Icosphere(Pose(dir * Vector3(0.6f, 0.48f, 0.58f), turn, {0.3f, 0.09f, 0.3f}), 0, c.accent,
                0.15f, seed + 40 + i);
    b.Crystal(Pose(dir * Vector3(0.6f, 0.48f, 0.58f), turn, {0.07f, 0.28f, 0.07f}), 3, 0.5f,
              c.accent, Shade(c.accent, 1.4f), 0, 0);
  }
  return b;
}

ModelBuilder OreModels::Crystal(const ModelColours& c, uint32_t seed) {
  ModelBuilder b(2);
  b.faceVariation = 0.05f;
  Lump(b, {0, 0, 0}, {1.0f, 0.85f, 0.95f}, Shade(c.primary, 0.5f), seed, 0, 0.12f);
  CrystalBurst(b, 10, 6, 1.05f, 0.19f, 0.3f, c.primary, c.accent, seed, kGlow);
  return b;
}

// Takes no seed: the numbers are fixed, so every chunk of a kind has the same shape. A kind
// without a branch of its own, "boulder" among them, ends as a single lump.
ModelBuilder OreModels::Chunk(const std::string& kind, const ModelColours& c) {
  ModelBuilder b(2);
  b.faceVariation = 0.1f;
  if (kind == "vein") {
    // A broken-off piece of the vein: the ore with a little of its rock still on it.
    Lump(b, {0, 0, 0}, {1.0f, 0.8f, 0.9f}, c.primary, 21, 1, 0.2f);
    Lump(b, {-0.35f, -0.2f, 0.1f}, {0.5f, 0.45f, 0.5f}, c.accent, 22, 0, 0.1f);
  } else if (kind == "shard") {
    // The middle shard stands straight at 0.9, and the outer two are 0.75 long and tilted by 22
    // degrees.
    for (int i = 0; i < 3; ++i)
      b.Crystal(Pose({0.18f * (i - 1), -0.4f, 0}, {0, i * 40.0f, (i - 1) * -22.0f},
                     {0.17f, 0.9f - 0.15f * std::abs(i - 1), 0.17f}),
                4, 0.35f, c.primary, Shade(c.primary, 1.4f));
  } else if (kind == "geode") {
    // The colours swap roles against the deposit: here `accent` is the rock body and `primary` the
    // crust and crystals.
    Lump(b, {0, 0, 0}, {0.95f, 0.75f, 0.9f}, c.accent, 23, 1, 0.12f);
    b.Icosphere(Pose({0, 0.3f, -0.12f}, {-25, 0, 0}, {0.4f, 0.12f, 0.38f}), 0, c.primary, 0.1f, 24);
    for (int i = 0; i < 3; ++i)
      b.Crystal(Pose({-0.15f + 0.15f * i, 0.3f, -0.12f}, {0, 0, (i - 1) * 25.0f},
                     {0.07f, 0.3f, 0.07f}),
                3, 0.5f, c.primary, Shade(c.primary, 1.4f));
  } else if (kind == "crystal") {
    for (int i = 0; i < 3; ++i)
      b.Crystal(Pose({0.2f * (i - 1), -0.45f, 0.05f * i}, {0, i * 25.0f, (i - 1) * -20.0f},
                     {0.2f, 1.0f - 0.2f * std::abs(i - 1), 0.2f}),
                6, 0.3f, c.primary, Shade(c.primary, 1.35f), 0, kGlow);
  } else {
    Lump(b, {0, 0, 0}, {1.0f, 0.85f, 0.95f}, c.primary, 25, 1, 0.2f);
  }
  return b;
}

}  // namespace sv
