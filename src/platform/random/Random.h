#pragma once

#include <cstdint>

#include "platform/math/Math.h"

namespace sv {

// A small, fully specified generator (xoshiro128** seeded through splitmix32), so that one
// seed gives the same sequence on every machine and compiler. Planets are regenerated from
// their seed on every load, so this sequence is part of the save format in effect.
class RandomGenerator {
 public:
  explicit RandomGenerator(int32_t seed = 0) { InitState(seed); }

  void InitState(int32_t seed);
  uint32_t NextUInt();

  // Uniform float in [0, 1], both ends included.
  float Value();
  // Uniform float in [min, max], both ends included.
  float Range(float min, float max);
  // Uniform integer in [min, max); returns min when the range is empty.
  int Range(int min, int max);
  // Uniform direction.
  Vector3 OnUnitSphere();
  Vector3 InsideUnitSphere();
  Vector2 InsideUnitCircle();

  struct State {
    uint32_t s[4];
  };
  State GetState() const { return {{s_[0], s_[1], s_[2], s_[3]}}; }
  void SetState(const State& state);

 private:
  uint32_t s_[4];
};

// The engine's shared generator, drawn from by planet generation and gameplay alike.
class Random {
 public:
  static RandomGenerator& Shared();
  static void InitState(int32_t seed) { Shared().InitState(seed); }
  static float value() { return Shared().Value(); }
  static float Range(float min, float max) { return Shared().Range(min, max); }
  static int Range(int min, int max) { return Shared().Range(min, max); }
  static Vector3 onUnitSphere() { return Shared().OnUnitSphere(); }
  static Vector3 insideUnitSphere() { return Shared().InsideUnitSphere(); }
  static Vector2 insideUnitCircle() { return Shared().InsideUnitCircle(); }
  // A generator seeded once per run from the machine's entropy, for choices that must differ
  // between players and launches (proposed world seeds). Never used for anything a seed makes.
  static RandomGenerator& Entropy();
};

}  // namespace sv
