#include "platform/random/Random.h"

#include <chrono>
#include <cmath>
#include <random>

namespace sv {
namespace {

uint32_t SplitMix32(uint32_t& x) {
  uint32_t z = (x += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}

inline uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void RandomGenerator::InitState(int32_t seed) {
  uint32_t x = static_cast<uint32_t>(seed);
  for (auto& s : s_) s = SplitMix32(x);
  // xoshiro must never be all zero; splitmix cannot produce four zeros, but be explicit.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

void RandomGenerator::SetState(const State& state) {
  for (int i = 0; i < 4; ++i) s_[i] = state.s[i];
}

uint32_t RandomGenerator::NextUInt() {
  const uint32_t result = Rotl(s_[1] * 5u, 7) * 9u;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

float RandomGenerator::Value() {
  // 24 bits map exactly onto floats, and dividing by 2^24 - 1 reaches 1 itself.
  return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
}

float RandomGenerator::Range(float min, float max) {
  float t = Value();
  // Written as a blend so that t = 0 and t = 1 give exactly the two ends.
  return min * (1.0f - t) + max * t;
}

int RandomGenerator::Range(int min, int max) {
  if (min == max) return min;
  if (min < max) {
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(static_cast<int64_t>(min) + NextUInt() % span);
  }
  // Reversed bounds: (max, min], as callers that swap them expect.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
  return static_cast<int>(static_cast<int64_t>(min) - NextUInt() % span);
}

Vector3 RandomGenerator::OnUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float phi = Range(0.0f, 6.2831853f);
  float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

Vector3 RandomGenerator::InsideUnitSphere() {
  Vector3 d = OnUnitSphere();
  return d * std::cbrt(Value());
}

Vector2 RandomGenerator::InsideUnitCircle() {
  float phi = Range(0.0f, 6.2831853f);
  float r = std::sqrt(Value());
  return {r * std::cos(phi), r * std::sin(phi)};
}

RandomGenerator& Random::Entropy() {
  static RandomGenerator entropy = [] {
    std::random_device device;
    // random_device may be deterministic on some platforms: the clock keeps launches apart.
    const uint64_t clock =
        static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    const uint32_t mixed = device() ^ static_cast<uint32_t>(clock) ^ static_cast<uint32_t>(clock >> 32);
    RandomGenerator g(static_cast<int32_t>(mixed));
    RandomGenerator::State st = g.GetState();
    st.s[3] ^= device();
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
    g.SetState(st);
    return g;
  }();
  return entropy;
}

RandomGenerator& Random::Shared() {
  static RandomGenerator shared(0);
  return shared;
}

}  // namespace sv
