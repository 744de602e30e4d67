#pragma once

#include <filesystem>

#include "platform/storage/Files.h"

namespace sv {

// Where the game keeps its files. The data folder holds the worlds and other per-app data;
// the config folder holds the stored settings. Both follow the XDG base-directory rules and
// can be redirected (`--data-dir`, tests).
class DataFolder {
 public:
  // $XDG_DATA_HOME/starvane, or ~/.local/share/starvane; the override when one is set.
  static std::filesystem::path Path();
  // $XDG_CONFIG_HOME/starvane, or ~/.config/starvane; the override when one is set.
  static std::filesystem::path ConfigPath();

  // An empty path clears the override; a relative one is made absolute now.
  static void SetOverride(const std::filesystem::path& path);
  static void SetConfigOverride(const std::filesystem::path& path);

  // Create the folder (with parents) if needed. A failure is reported, never thrown.
  static FileResult Ensure();
  static FileResult EnsureConfig();
};

}  // namespace sv
