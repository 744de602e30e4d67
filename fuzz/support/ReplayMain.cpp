// The replay test: every fuzz target runs every file of its seed corpus (fuzz/corpus/<name>)
// and of its kept crash inputs (tests/regressions/<name>). An input that crashes, trips a
// sanitizer or breaks a target's invariant fails the test; the file being run is printed
// first so the failure names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "FuzzTarget.h"
#include "platform/log/Log.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> InputsOf(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) files.push_back(it->path());
  std::sort(files.begin(), files.end());
  return files;
}

class ReplayTest : public ::testing::Test {
 public:
  explicit ReplayTest(sv::fuzz::TargetInfo target) : target_(target) {}
  void TestBody() override {
    std::vector<fs::path> inputs = InputsOf(fs::path(SV_FUZZ_CORPUS_DIR) / target_.name);
    const std::vector<fs::path> kept = InputsOf(fs::path(SV_FUZZ_REGRESSION_DIR) / target_.name);
    inputs.insert(inputs.end(), kept.begin(), kept.end());
    // A target with nothing to replay would pass without testing anything.
    ASSERT_FALSE(inputs.empty()) << "no seed corpus for fuzz target " << target_.name;
    for (const fs::path& file : inputs) {
      std::ifstream in(file, std::ios::binary);
      ASSERT_TRUE(in) << file;
      const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
      std::fprintf(stderr, "replay %s\n", file.c_str());
      target_.function(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
  }

 private:
  sv::fuzz::TargetInfo target_;
};

}  // namespace

int main(int argc, char** argv) {
  size_t count = 0;
  const sv::fuzz::TargetInfo* targets = sv::fuzz::Targets(count);
  for (size_t i = 0; i < count; ++i) {
    const sv::fuzz::TargetInfo target = targets[i];
    ::testing::RegisterTest("FuzzReplay", target.name, nullptr, nullptr, __FILE__, __LINE__,
                            [target]() -> ::testing::Test* { return new ReplayTest(target); });
  }
  ::testing::InitGoogleTest(&argc, argv);
  const char* show = std::getenv("SV_TEST_LOG");
  sv::Log::SetEcho(show && show[0] == '1');
  return RUN_ALL_TESTS();
}
