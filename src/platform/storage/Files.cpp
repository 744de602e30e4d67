/*
 * Reads, replaces, moves and deletes files, reporting failed changes through FileResult. A write
 * goes to a temporary file beside the target, is flushed, and is then renamed over it, so the
 * target holds either the old text or the new. Changes that succeed pass through Persisted, which
 * asks the browser build for a copy.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>

#include <fmt/format.h>

#include "platform/storage/BrowserStorage.h"

namespace sv {
namespace fs = std::filesystem;

namespace {

std::string Reason(int err) {
  return std::strerror(err);
}

// Process id, random salt and counter keep names apart between processes, reused ids and threads.
// Process 812 writing world.json gets ".world.json.tmp.812.", then the salt in hex and the
// counter. RemoveOrphanedTemps reads the id straight after ".tmp.", so both must change together.
std::string TempNameFor(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}();
  return fmt::format(".{}.tmp.{}.{:x}.{}", target.filename().string(), ::getpid(), salt,
                     counter.fetch_add(1));
}

bool WriteAll(int fd, std::string_view text, int& err) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    // write may take only part of the data: if 6 of 10 bytes go through, the loop continues with
    // the last 4. A call interrupted by a signal is repeated.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Makes a finished rename durable. Some file systems refuse fsync on a folder; the rename
// itself has already happened, so that is not a failure of the write.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// In the browser a change is only in memory until it is copied to IndexedDB.
FileResult Persisted(FileResult result) {
  if (result) BrowserStorage::RequestSync();
  return result;
}

// A writer killed between creating its temporary file and the rename leaves that file behind,
// as large as the save it was writing, and nothing would ever remove it. After a write has
// succeeded, the ones of the same target whose writer process is gone are removed; the file
// of a live writer (this process or another) is left alone.
void RemoveOrphanedTemps(const fs::path& folder, const fs::path& target) {
  std::string prefix = ".";  // built in steps: g++ 12 warns falsely on "." + string
  prefix += target.filename().string();
  prefix += ".tmp.";
  // Collected first and removed after the walk, so the folder does not change under the iterator.
  std::vector<fs::path> orphans;
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const char* digits = name.c_str() + prefix.size();
    char* after = nullptr;
    errno = 0;
    const long pid = std::strtol(digits, &after, 10);
    // Skips names without a positive number followed by a dot, and this process's own files, which
    // another thread may still be writing.
    if (after == digits || *after != '.' || errno != 0 || pid <= 0 || pid == ::getpid()) continue;
    // Signal 0 sends nothing and only tests that the process exists. Just ESRCH proves it gone;
    // EPERM, for instance, means it is alive under another user.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    orphans.push_back(it->path());
  }
  // Errors are ignored because the write itself has succeeded; a later write to the same target
  // tries again.
  for (const fs::path& orphan : orphans) fs::remove(orphan, ec);
}

Files::AtomicWriteProbe& Probe() {
  static Files::AtomicWriteProbe probe;
  return probe;
}

// Calls the probe, if one is set, in the middle of the write. The path it gets is the target's,
// not the temporary file's.
void Step(Files::AtomicWriteStep step, const fs::path& path) {
  if (const Files::AtomicWriteProbe& probe = Probe()) probe(step, path);
}

}  // namespace

namespace Files {

void SetAtomicWriteProbe(AtomicWriteProbe probe) { Probe() = std::move(probe); }

// Sets out only on success, so the caller's string survives a failure. An empty file is a success
// with empty text.
bool ReadAllText(const fs::path& path, std::string& out) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string text;
  in.seekg(0, std::ios::end);
  const auto size = in.tellg();
  if (size > 0) {
    text.resize(static_cast<size_t>(size));
    in.seekg(0, std::ios::beg);
    in.read(text.data(), size);
    // Fewer bytes than measured, as when the file shrinks meanwhile, count as a failure rather
    // than as shorter content.
    if (in.gcount() != size) return false;
  }
  out = std::move(text);
  return true;
}

std::optional<std::string> ReadAllText(const fs::path& path) {
  std::string text;
  if (!ReadAllText(path, text)) return std::nullopt;
  return text;
}

FileResult WriteAllTextAtomic(const fs::path& path, std::string_view text) {
  if (path.filename().empty())
    return FileResult::Fail(fmt::format("Cannot write {}: not a file path", path.string()));
  const fs::path folder = path.parent_path();
  std::error_code ec;
  if (!folder.empty() && !fs::is_directory(folder, ec))
    return FileResult::Fail(
        fmt::format("Cannot write {}: folder {} does not exist", path.string(), folder.string()));

  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    // The temporary file must share the target's folder, because rename cannot cross file systems.
    temp = folder / TempNameFor(path);
    // O_EXCL refuses an existing name, so another writer's file is never opened. Only that clash
    // is retried with a new name; other errors end the loop at once.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0)
    return FileResult::Fail(
        fmt::format("Cannot write {}: temporary file: {}", path.string(), Reason(errno)));

  int err = 0;
  bool ok = WriteAll(fd, text, err);
  if (ok) Step(AtomicWriteStep::TempWritten, path);
  // The data must reach the disk before the rename; otherwise a crash could leave the target's
  // name on incomplete content.
  if (ok && ::fsync(fd) != 0) {
    err = errno;
    ok = false;
  }
  // Closes even after a failure, to release the descriptor, but keeps the first error. A close
  // error counts because some file systems report a failed write only here.
  if (::close(fd) != 0 && ok) {
    err = errno;
    ok = false;
  }
  if (ok) Step(AtomicWriteStep::Flushed, path);
  // Replaces an existing target in one step: a reader opening it gets the whole old file or the
  // whole new one.
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    err = errno;
    ok = false;
  }
  if (ok) Step(AtomicWriteStep::Renamed, path);
  if (!ok) {
    ::unlink(temp.c_str());
    return FileResult::Fail(fmt::format("Cannot write {}: {}", path.string(), Reason(err)));
  }
  SyncFolder(folder);
  RemoveOrphanedTemps(folder, path);
  return Persisted(FileResult::Ok());
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool IsDirectory(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool FileExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

FileResult CreateDirectories(const fs::path& path) {
  std::error_code ec;
  const bool created = fs::create_directories(path, ec);
  // A folder that already exists is a success but not a change, so no copy is requested.
  if (fs::is_directory(path)) return created ? Persisted(FileResult::Ok()) : FileResult::Ok();
  return FileResult::Fail(fmt::format("Cannot create folder {}: {}", path.string(),
                                      ec ? ec.message() : "a file is in the way"));
}

// A missing or unreadable folder gives an empty list, and the order of entries is unspecified.
std::vector<fs::path> ListSubfolders(const fs::path& path) {
  std::vector<fs::path> folders;
  std::error_code ec;
  fs::directory_iterator it(path, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    // A separate error code, so one entry that cannot be examined is skipped without ending the
    // loop.
    std::error_code typeEc;
    if (it->is_directory(typeEc)) folders.push_back(it->path());
  }
  return folders;
}

FileResult DeleteDirectory(const fs::path& path) {
  std::error_code ec;
  // Checked first because remove_all treats a missing path as success.
  if (!fs::is_directory(path, ec))
    return FileResult::Fail(fmt::format("Cannot delete folder {}: not found", path.string()));
  fs::remove_all(path, ec);
  if (ec)
    return FileResult::Fail(
        fmt::format("Cannot delete folder {}: {}", path.string(), ec.message()));
  return Persisted(FileResult::Ok());
}

FileResult DeleteFile(const fs::path& path) {
  std::error_code ec;
  // fs::remove would also delete an empty folder, so folders are refused here.
  if (fs::is_directory(path, ec))
    return FileResult::Fail(fmt::format("Cannot delete file {}: it is a folder", path.string()));
  if (!fs::remove(path, ec))
    return FileResult::Fail(
        fmt::format("Cannot delete file {}: {}", path.string(), ec ? ec.message() : "not found"));
  return Persisted(FileResult::Ok());
}

// An existing file at the destination is replaced. A move to another file system fails and is
// reported, with no fallback to copying.
FileResult Move(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec)
    return FileResult::Fail(
        fmt::format("Cannot move {} to {}: {}", from.string(), to.string(), ec.message()));
  return Persisted(FileResult::Ok());
}

}  // namespace Files
}  // namespace sv
