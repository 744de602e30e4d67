#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sv {

// Where the game's shipped content (the JSON files, localization tables, fonts) lives. An
// installed game finds it beside its binary (`<prefix>/share/games/starvane/assets` for
// `<prefix>/games/starvane`); a binary inside the build tree uses the source tree's assets/;
// `--assets DIR` names it outright. The build tree is only consulted by binaries inside it
// (or where the binary's location cannot be read), so an installed game whose data went
// missing says so instead of quietly using a checkout.
class AssetFolder {
 public:
  // The folder in use; empty when none of the candidates holds the game's content.
  static std::filesystem::path Path();
  // The folders looked at, in order (for the message when none is usable).
  static std::vector<std::filesystem::path> Candidates();

  // An empty path clears the override; a relative one is made absolute now. With an
  // override set it is the only candidate: a mistyped --assets must not fall back silently.
  static void SetOverride(const std::filesystem::path& path);

  // The lookup itself, for any executable and build layout (tests).
  struct Layout {
    std::filesystem::path executable;       // the running binary, absolute
    std::filesystem::path installedAssets;  // the assets relative to the binary's folder
    std::filesystem::path buildDir;         // binaries under it run from the build tree
    std::filesystem::path sourceAssets;     // the source tree's assets/
  };
  static std::vector<std::filesystem::path> CandidatesFor(const std::filesystem::path& override,
                                                          const Layout& layout);
  // The first candidate that holds the content; empty if none.
  static std::filesystem::path FirstUsable(const std::vector<std::filesystem::path>& candidates);
  // A folder with the game's item catalogue counts as the content folder.
  static bool Holds(const std::filesystem::path& folder);

  // The candidates as one line: "'/a', '/b'".
  static std::string Describe(const std::vector<std::filesystem::path>& candidates);
};

}  // namespace sv
