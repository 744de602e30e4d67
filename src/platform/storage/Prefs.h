#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/Files.h"

namespace sv {

// The stored settings: a persistent string key-value store kept as one JSON object of
// strings, by default in <config folder>/prefs.json. Read on first use; written whole and
// atomically by Save(). Numbers are stored as their text.
//
// A file that cannot be read as such an object is never overwritten: it is moved aside as
// "prefs.json.corrupt" (or ".corrupt.2", ... if that name is taken), one log line names it,
// and the defaults are used; the next Save() writes a fresh file.
class Prefs {
 public:
  // Switches to another file (tests, a --data-dir run) and forgets what was loaded, unsaved
  // changes included. An empty path returns to the default file.
  static void UseFile(const std::filesystem::path& path);
  static std::filesystem::path FilePath();

  static bool HasKey(std::string_view key);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // The fallback also stands for a stored text that is not such a number.
  static int GetInt(std::string_view key, int fallback = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float fallback = 0.f);
  static void SetFloat(std::string_view key, float value);

  // Writes the file if anything changed since it was read or last saved. A failure is logged
  // and returned; the values stay in memory for the next try.
  static FileResult Save();
};

}  // namespace sv
