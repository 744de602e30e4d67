#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/storage/Files.h"

namespace sv {

// The save file of one world with its rotating backups beside it:
//   worlddata.txt      the newest save
//   worlddata.txt.1    the save before it ... worlddata.txt.3 the oldest kept
// A save file that does not read is never overwritten or rotated: it is moved aside to
// "worlddata.txt.damaged" (".damaged.2", ... when taken) before a new save takes its place.
class WorldDataFile {
 public:
  static constexpr int kBackups = 3;

  static std::filesystem::path BackupPath(const std::filesystem::path& main, int index);
  // Writes `text` as the save file; the previous readable save becomes backup 1.
  static FileResult Write(const std::filesystem::path& main, std::string_view text);
  // The backups that exist, newest first.
  static std::vector<std::filesystem::path> Backups(const std::filesystem::path& main);
  // A save text that reads at all: one JSON object.
  static bool IsReadable(std::string_view text);
  // Moves `file` to the first free "<name>.damaged[.n]" beside it; nothing if that fails.
  static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file);
};

}  // namespace sv
