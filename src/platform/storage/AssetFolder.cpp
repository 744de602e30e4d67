/*
 * Picks the folder the game's content is read from. Path builds an ordered candidate list from the
 * override, the running binary's location and the build settings, then takes the first folder that
 * passes Holds. The override is the only state kept between calls; the rest is worked out anew
 * each time.
 */
#include "platform/storage/AssetFolder.h"

#include <unistd.h>

#include <array>

namespace sv {
namespace fs = std::filesystem;

// The build passes these in; a build that does not (the fuzzers) knows only the source tree.
#ifndef SV_INSTALL_ASSETS_REL
#define SV_INSTALL_ASSETS_REL "../share/games/starvane/assets"
#endif
#ifndef SV_BUILD_DIR
#define SV_BUILD_DIR ""
#endif
#ifndef SV_ASSET_DIR
#define SV_ASSET_DIR "assets"
#endif

namespace {

// A function-local static exists from its first use, whatever the order in which other files'
// statics are set up.
fs::path& Override() {
  static fs::path path;
  return path;
}

fs::path RunningBinary() {
  std::array<char, 4096> buffer{};
  // readlink adds no terminating zero, so the string is built from the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return {};
  return fs::path(std::string(buffer.data(), static_cast<size_t>(n)));
}

// Resolves symbolic links in the part that exists and accepts a missing tail, so it also works for
// an install folder that is not there.
fs::path Canonical(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : c;
}

bool IsInside(const fs::path& path, const fs::path& folder) {
  if (folder.empty()) return false;
  const fs::path rel = Canonical(path).lexically_relative(Canonical(folder));
  // Compares whole path components: from /b/out, /b/out/game is "game" and inside, while /b/out2
  // is "../out2" and outside.
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

std::vector<fs::path> AssetFolder::CandidatesFor(const fs::path& override, const Layout& layout) {
  if (!override.empty()) return {override};
  std::vector<fs::path> out;
  // For /usr/games/starvane the default relative path gives /usr/share/games/starvane/assets. It
  // is listed first, so an installed copy wins over the source tree.
  if (!layout.executable.empty())
    out.push_back(Canonical(layout.executable.parent_path() / layout.installedAssets));
  // Where the binary's own location cannot be read (no /proc, a browser's virtual file
  // system) the build's own path is the only hint left.
  if (layout.executable.empty() || IsInside(layout.executable, layout.buildDir))
    out.push_back(layout.sourceAssets);
  return out;
}

bool AssetFolder::Holds(const fs::path& folder) {
  std::error_code ec;
  // The error_code overload turns a missing or unreadable folder into false instead of an
  // exception.
  return fs::is_regular_file(folder / "items.json", ec);
}

fs::path AssetFolder::FirstUsable(const std::vector<fs::path>& candidates) {
  for (const fs::path& c : candidates)
    if (Holds(c)) return c;
  return {};
}

std::vector<fs::path> AssetFolder::Candidates() {
  Layout layout{RunningBinary(), SV_INSTALL_ASSETS_REL, SV_BUILD_DIR, SV_ASSET_DIR};
  return CandidatesFor(Override(), layout);
}

fs::path AssetFolder::Path() {
  return FirstUsable(Candidates());
}

void AssetFolder::SetOverride(const fs::path& path) {
  std::error_code ec;
  Override() = path.empty() || path.is_absolute() ? path : fs::absolute(path, ec);
}

std::string AssetFolder::Describe(const std::vector<fs::path>& candidates) {
  std::string out;
  for (const fs::path& c : candidates) out += (out.empty() ? "'" : ", '") + c.string() + "'";
  return out.empty() ? "nowhere (the game's own location is unknown)" : out;
}

}  // namespace sv
