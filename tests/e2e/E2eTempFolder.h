#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace sv::test {

// A fresh folder for one crash test, on the real disk rather than a RAM file system, so
// that flushing to disk takes the time it takes in the game. Removed at the end.
class E2eTempFolder {
 public:
  E2eTempFolder() {
    const char* base = std::getenv("SV_CRASH_DIR");
    std::string pattern =
        ((base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
        "sv-crash-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~E2eTempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  E2eTempFolder(const E2eTempFolder&) = delete;
  E2eTempFolder& operator=(const E2eTempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& rest) const { return path_ / rest; }

 private:
  std::filesystem::path path_;
};

}  // namespace sv::test
