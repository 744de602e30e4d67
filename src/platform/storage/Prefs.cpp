/*
 * Keeps the settings as texts in one store shared by the whole process. The first access fills it
 * from the file, number calls convert to and from text on top of the string calls, and a change
 * merely raises a flag. Save() is the step that writes to disk, and it does so only when that flag
 * is up.
 */
#include "platform/storage/Prefs.h"

#include <charconv>
#include <map>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Json.h"

namespace sv {
namespace fs = std::filesystem;

namespace {

struct Store {
  fs::path file;  // empty: the default file
  bool loaded = false;
  bool dirty = false;
  // Set when an unreadable file could not be moved aside: saving would destroy it.
  bool keepOffFile = false;
  // The transparent comparator lets find and contains take a string_view without building a
  // string.
  std::map<std::string, std::string, std::less<>> values;
};

Store& TheStore() {
  static Store store;
  return store;
}

fs::path FreeAsideName(const fs::path& file) {
  fs::path aside = file;
  aside += ".corrupt";
  // Each try starts again from the original path, so suffixes do not pile up: prefs.json.corrupt
  // is followed by prefs.json.corrupt.2.
  for (int n = 2; Files::Exists(aside); ++n) {
    aside = file;
    aside += fmt::format(".corrupt.{}", n);
  }
  return aside;
}

void SetAside(Store& s, const fs::path& file, std::string_view why) {
  const fs::path aside = FreeAsideName(file);
  if (FileResult moved = Files::Move(file, aside)) {
    Log::Error(fmt::format("Stored settings file {} {}; using defaults, the file is kept as {}",
                           file.string(), why, aside.string()));
  } else {
    // From here on, Save() fails whenever there are changes, until UseFile() starts a new store.
    s.keepOffFile = true;
    Log::Error(
        fmt::format("Stored settings file {} {}; using defaults, and it will not be "
                    "overwritten because it could not be moved aside ({})",
                    file.string(), why, moved.error));
  }
}

Store& Loaded() {
  Store& s = TheStore();
  if (s.loaded) return s;
  // Set before the file is read, so a file that fails is tried and logged once and not at every
  // access.
  s.loaded = true;
  s.dirty = false;
  s.keepOffFile = false;
  s.values.clear();

  const fs::path file = Prefs::FilePath();
  // A missing file is normal on a first run: the store stays empty and nothing is logged.
  if (!Files::Exists(file)) return s;
  std::string text;
  if (!Files::ReadAllText(file, text)) {
    SetAside(s, file, "cannot be read");
    return s;
  }
  Json root;
  if (!json::TryParse(text, root) || !root.is_object()) {
    SetAside(s, file, "is not a JSON object");
    return s;
  }
  // Null, arrays and objects are skipped, so the next Save() that writes leaves them out of the
  // file.
  for (const auto& [key, value] : root.items()) {
    // Hand-edited files may hold plain numbers or booleans; keep them as their text.
    if (value.is_string())
      s.values[key] = value.get<std::string>();
    else if (value.is_primitive() && !value.is_null())
      s.values[key] = json::Dump(value);
  }
  return s;
}

}  // namespace

void Prefs::UseFile(const fs::path& path) {
  Store& s = TheStore();
  // The fresh store has loaded set to false, which makes the next access read the new file. The
  // path is set afterwards because this assignment empties it.
  s = Store{};
  s.file = path;
}

// Looks at the store without loading it, because Loaded() itself asks for this path.
fs::path Prefs::FilePath() {
  const Store& s = TheStore();
  return s.file.empty() ? DataFolder::ConfigPath() / "prefs.json" : s.file;
}

bool Prefs::HasKey(std::string_view key) {
  return Loaded().values.contains(key);
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
  const Store& s = Loaded();
  auto it = s.values.find(key);
  return it != s.values.end() ? it->second : std::string(fallback);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it != s.values.end()) {
    // Setting an equal value leaves the dirty flag alone, so it causes no write by itself.
    if (it->second == value) return;
    it->second = std::string(value);
  } else {
    s.values.emplace(std::string(key), std::string(value));
  }
  s.dirty = true;
}

void Prefs::DeleteKey(std::string_view key) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.dirty = true;
}

void Prefs::DeleteAll() {
  Store& s = Loaded();
  if (s.values.empty()) return;
  s.values.clear();
  s.dirty = true;
}

// A missing key arrives as an empty text, which is no number. The whole text must be used up: "12"
// gives 12, while "12px", " 12" and a number too large for int give the fallback.
int Prefs::GetInt(std::string_view key, int fallback) {
  const std::string text = GetString(key);
  int value = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  return (r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty()) ? value
                                                                                      : fallback;
}

void Prefs::SetInt(std::string_view key, int value) {
  SetString(key, std::to_string(value));
}

// Follows the same rule as GetInt: "1.5" gives 1.5, but "1,5" stops at the comma and gives the
// fallback. Text from SetFloat reads back as the same float.
float Prefs::GetFloat(std::string_view key, float fallback) {
  const std::string text = GetString(key);
  float value = 0.f;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  return (r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty()) ? value
                                                                                      : fallback;
}

void Prefs::SetFloat(std::string_view key, float value) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);  // shortest, locale-free
  // to_chars writes no terminating zero, so the length has to come from r.ptr.
  SetString(key, std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

FileResult Prefs::Save() {
  Store& s = Loaded();
  if (!s.dirty) return FileResult::Ok();
  const fs::path file = FilePath();
  FileResult result;
  if (s.keepOffFile) {
    result = FileResult::Fail(fmt::format(
        "Cannot save stored settings: {} holds unreadable settings that were not moved aside",
        file.string()));
  } else {
    Json root = Json::object();
    for (const auto& [key, value] : s.values) root[key] = value;
    // The atomic write needs an existing folder. A bare file name has an empty parent path, so "."
    // stands in for the current folder.
    result =
        Files::CreateDirectories(file.parent_path().empty() ? fs::path(".") : file.parent_path());
    if (result) result = Files::WriteAllTextAtomic(file, json::Dump(root));
  }
  if (!result) {
    Log::Error(result.error);
    return result;
  }
  // Reached only after a successful write; a failed save keeps the flag up, so the next call tries
  // again.
  s.dirty = false;
  return result;
}

}  // namespace sv
