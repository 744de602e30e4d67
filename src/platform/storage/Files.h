#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

// Outcome of a file operation. Failures carry a message meant for the log, naming the path
// and the system's reason; nothing in storage throws.
struct FileResult {
  bool ok = true;
  std::string error;

  static FileResult Ok() { return {}; }
  static FileResult Fail(std::string message) { return {false, std::move(message)}; }
  explicit operator bool() const { return ok; }
};

// Whole-file reads and writes and the folder operations the game needs. Every call uses
// error codes; a missing file or folder is an answer, never an exception.
namespace Files {

// The whole file as bytes (text files are UTF-8 without BOM). False if it cannot be read.
bool ReadAllText(const std::filesystem::path& path, std::string& out);
std::optional<std::string> ReadAllText(const std::filesystem::path& path);

// Replaces the file as one step: the text goes to a temporary file in the same folder, is
// flushed to disk, and is renamed over the old file; then the folder itself is synced so the
// rename survives a power cut. On any failure the old file is untouched and the temporary
// file is gone. The folder must exist.
FileResult WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text);

// The steps of an atomic write, for tools that stop the process between them (the journey's
// kills at a save: tools/journey). The probe is called on the writing thread; none is set in
// the game itself.
enum class AtomicWriteStep { TempWritten, Flushed, Renamed };
using AtomicWriteProbe = std::function<void(AtomicWriteStep, const std::filesystem::path&)>;
void SetAtomicWriteProbe(AtomicWriteProbe probe);

bool Exists(const std::filesystem::path& path);
bool IsDirectory(const std::filesystem::path& path);
// True for an existing regular file (or a link to one).
bool FileExists(const std::filesystem::path& path);

// Creates the folder and any missing parents; an existing folder is success.
FileResult CreateDirectories(const std::filesystem::path& path);
// Sub-folders directly inside `path`, in the order the file system lists them. Empty when
// `path` is not a readable folder.
std::vector<std::filesystem::path> ListSubfolders(const std::filesystem::path& path);
// Removes a folder with everything in it. A missing folder is an error.
FileResult DeleteDirectory(const std::filesystem::path& path);
// Removes one file. A missing file is an error.
FileResult DeleteFile(const std::filesystem::path& path);
// Renames or moves `from` to `to`, replacing a file at `to`.
FileResult Move(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace Files
}  // namespace sv
