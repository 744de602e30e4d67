#pragma once

// One fuzz target body serves two builds: a libFuzzer program (SV_FUZZ_LIBFUZZER, clang) and
// the replay test of the normal suite, which runs the committed seed corpus and every input
// that once crashed through the same code, so a fixed fault stays fixed.
//
//   SV_FUZZ_TARGET(prefs) { ...use data, size...; return 0; }

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace sv::fuzz {

using TargetFunction = int (*)(const uint8_t* data, size_t size);

struct TargetInfo {
  const char* name;
  TargetFunction function;
};

// Targets known to this program (one in a fuzzer build, all of them in the replay test).
int RegisterTarget(const char* name, TargetFunction function);
const TargetInfo* Targets(size_t& count);

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A private scratch folder for targets that must go through real files: in /dev/shm when
// there is one (no disk wear, fast fsync), made once per process and emptied on request.
const std::filesystem::path& ScratchFolder();
void ClearScratchFolder();

// A broken invariant is a fault like a crash: print it and abort, which both libFuzzer and
// the replay test report with the input that caused it.
[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "fuzz invariant failed at %s:%d: %s\n", file, line, what);
  std::abort();
}

}  // namespace sv::fuzz

#define SV_FUZZ_CHECK(cond) \
  ((cond) ? (void)0 : ::sv::fuzz::Fail(#cond, __FILE__, __LINE__))

#ifdef SV_FUZZ_LIBFUZZER
#define SV_FUZZ_TARGET(name)                                                    \
  static int SvFuzzTarget_##name(const uint8_t* data, size_t size);             \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {     \
    return SvFuzzTarget_##name(data, size);                                     \
  }                                                                             \
  static int SvFuzzTarget_##name(const uint8_t* data, size_t size)
#else
#define SV_FUZZ_TARGET(name)                                                    \
  static int SvFuzzTarget_##name(const uint8_t* data, size_t size);             \
  [[maybe_unused]] static const int SvFuzzRegistered_##name =                   \
      ::sv::fuzz::RegisterTarget(#name, &SvFuzzTarget_##name);                  \
  static int SvFuzzTarget_##name(const uint8_t* data, size_t size)
#endif
