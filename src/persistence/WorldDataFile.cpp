/*
 * Replaces a world's save file while keeping what was there before. Write first deals with the old
 * text, moving it aside if unreadable or rotating it into the backups if it differs, and only then
 * puts the new text in place.
 */
#include "persistence/WorldDataFile.h"

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/storage/Json.h"

namespace sv {
namespace fs = std::filesystem;

// concat appends to the file name itself, where the / operator would start a new path element:
// index 2 gives "worlddata.txt.2".
fs::path WorldDataFile::BackupPath(const fs::path& main, int index) {
  return fs::path(main).concat(fmt::format(".{}", index));
}

// Checks the form only: a JSON array or number is refused, while an empty object passes.
bool WorldDataFile::IsReadable(std::string_view text) {
  Json j;
  return json::TryParse(text, j) && j.is_object();
}

std::optional<fs::path> WorldDataFile::KeepAside(const fs::path& file) {
  for (int n = 1; n < 1000; ++n) {
    fs::path aside = fs::path(file).concat(n == 1 ? ".damaged" : fmt::format(".damaged.{}", n));
    // A name already taken is skipped, so earlier damaged files are kept. After 999 names it gives
    // up, and Write then fails without touching the save.
    if (Files::Exists(aside)) continue;
    if (FileResult moved = Files::Move(file, aside); !moved) {
      Log::Error(moved.error);
      return std::nullopt;
    }
    Log::Warning("Unreadable world file kept as: " + aside.string());
    return aside;
  }
  return std::nullopt;
}

FileResult WorldDataFile::Write(const fs::path& main, std::string_view text) {
  std::string previous;
  if (Files::ReadAllText(main, previous)) {
    if (!IsReadable(previous)) {
      if (!KeepAside(main))
        return FileResult::Fail("Cannot keep the unreadable world file aside: " + main.string());
    } else if (previous != text) {
      // Oldest first, so every move lands on a name that has just been freed. A failed step
      // costs an old backup at worst; the save itself still goes ahead.
      for (int i = kBackups - 1; i >= 1; --i) {
        // With three backups i runs 2, then 1: ".2" moves to ".3" and ".1" to ".2". Saving an
        // unchanged text skips this, so it does not push older saves out.
        const fs::path from = BackupPath(main, i);
        if (!Files::FileExists(from)) continue;
        if (FileResult moved = Files::Move(from, BackupPath(main, i + 1)); !moved)
          Log::Warning(moved.error);
      }
      // Written from the text in memory, so the main file stays in place until the last step
      // replaces it.
      if (FileResult kept = Files::WriteAllTextAtomic(BackupPath(main, 1), previous); !kept)
        Log::Warning(kept.error);
    }
  }
  return Files::WriteAllTextAtomic(main, text);
}

// Gaps are allowed: if ".1" is missing, ".2" comes first.
std::vector<fs::path> WorldDataFile::Backups(const fs::path& main) {
  std::vector<fs::path> found;
  for (int i = 1; i <= kBackups; ++i)
    if (fs::path p = BackupPath(main, i); Files::FileExists(p)) found.push_back(p);
  return found;
}

}  // namespace sv
