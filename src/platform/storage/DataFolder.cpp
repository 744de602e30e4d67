#include "platform/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace sv {
namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "starvane";

fs::path& DataOverride() {
  static fs::path path;
  return path;
}

fs::path& ConfigOverride() {
  static fs::path path;
  return path;
}

fs::path HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return home;
  // A service started without HOME still has a passwd entry.
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] != '\0')
    return pw->pw_dir;
  return {};
}

// The XDG rules say a relative value is invalid and must be ignored.
fs::path XdgFolder(const char* variable, const char* fallbackUnderHome) {
  const char* value = std::getenv(variable);
  if (value && value[0] == '/') return fs::path(value) / kAppFolder;
  fs::path home = HomeFolder();
  if (home.empty()) return {};
  return home / fallbackUnderHome / kAppFolder;
}

// A relative --data-dir is taken against the folder the game was started in, once, so a
// later change of working folder cannot move the saves.
fs::path Anchored(const fs::path& path) {
  if (path.empty() || path.is_absolute()) return path;
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  return ec ? path : absolute;
}

FileResult EnsureFolder(const fs::path& path, const char* what) {
  if (path.empty())
    return FileResult::Fail(std::string("Cannot locate the ") + what +
                            " folder: neither the XDG variable nor HOME is set");
  return Files::CreateDirectories(path);
}

}  // namespace

fs::path DataFolder::Path() {
  if (!DataOverride().empty()) return DataOverride();
  return XdgFolder("XDG_DATA_HOME", ".local/share");
}

fs::path DataFolder::ConfigPath() {
  if (!ConfigOverride().empty()) return ConfigOverride();
  return XdgFolder("XDG_CONFIG_HOME", ".config");
}

void DataFolder::SetOverride(const fs::path& path) {
  DataOverride() = Anchored(path);
}
void DataFolder::SetConfigOverride(const fs::path& path) {
  ConfigOverride() = Anchored(path);
}

FileResult DataFolder::Ensure() {
  return EnsureFolder(Path(), "data");
}
FileResult DataFolder::EnsureConfig() {
  return EnsureFolder(ConfigPath(), "config");
}

}  // namespace sv
