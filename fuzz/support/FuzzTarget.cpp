/*
 * Keeps the list of fuzz targets and the process's one scratch folder. Static initialisers made by
 * SV_FUZZ_TARGET append to the list before main, which then reads it as an array. The folder is
 * made at first use and removed with the other statics at normal exit.
 */
#include "FuzzTarget.h"

#include <unistd.h>

#include <vector>

#include "platform/log/Log.h"

namespace sv::fuzz {
namespace fs = std::filesystem;

namespace {

// A function-local static exists as soon as another file's initialiser registers a target,
// whatever order the files are initialised in.
std::vector<TargetInfo>& Registry() {
  static std::vector<TargetInfo> targets;
  return targets;
}

struct Scratch {
  fs::path path;
  Scratch() {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "sv-fuzz-XXXXXX").string();
    // mkdtemp writes the chosen name into pattern; on failure path stays empty and ScratchFolder
    // aborts.
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

}  // namespace

int RegisterTarget(const char* name, TargetFunction function) {
  Registry().push_back({name, function});
  return static_cast<int>(Registry().size());
}

const TargetInfo* Targets(size_t& count) {
  count = Registry().size();
  return Registry().data();
}

const fs::path& ScratchFolder() {
  static Scratch scratch;
  if (scratch.path.empty()) Fail("no scratch folder could be made", __FILE__, __LINE__);
  return scratch.path;
}

void ClearScratchFolder() {
  std::error_code ec;
  for (fs::directory_iterator it(ScratchFolder(), ec), end; !ec && it != end; it.increment(ec))
    fs::remove_all(it->path(), ec);
}

}  // namespace sv::fuzz

#ifdef SV_FUZZ_LIBFUZZER
// Readers log every bad input; millions of lines would only slow the run. SV_FUZZ_LOG=1
// shows them when an input is being studied.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* show = std::getenv("SV_FUZZ_LOG");
  sv::Log::SetEcho(show && show[0] == '1');
  return 0;
}
#endif
