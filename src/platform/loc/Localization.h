#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "platform/scene/Event.h"

namespace sv {

// The game's texts by key, one table per language: "<id>.json" in the localization folder,
// a flat JSON object of key to text. An optional "languages.json" in the same folder lists
// the languages in the order the settings screen offers them, each with its own name.
//
// Lookups never fail: a key missing from the current language falls back to English, and a
// key missing everywhere shows as the key itself, each logged once.
class Localization {
 public:
  // Loads every table of `folder`, replacing what was loaded before. A table that cannot be
  // read is logged with its file name and its language left out. Returns the number of
  // languages loaded. Until this is called, the first lookup loads DefaultFolder().
  static int Load(const std::filesystem::path& folder);
  static std::filesystem::path DefaultFolder();

  // The text of `key` in the current language.
  static std::string Get(std::string_view key);
  // True if the current language or English has the key.
  static bool HasKey(std::string_view key);

  // Switches to a loaded language (identifiers compare without case). Raises LanguageChanged
  // with the new identifier when the language actually changes. An unknown identifier is
  // logged and changes nothing.
  static bool SetLanguage(std::string_view id);
  static const std::string& CurrentLanguage();
  // Loaded languages: those of languages.json in its order, then any others by identifier.
  static std::vector<std::string> AvailableLanguages();
  // The language's own name from languages.json, or the identifier when it has none.
  static std::string LanguageName(std::string_view id);

  inline static Event<const std::string&> LanguageChanged;

  // Replaces {0}, {1}, ... with the arguments; {0:D2} pads a whole number to two digits;
  // {{ and }} stand for braces. A placeholder without a matching argument stays as written.
  template <class... Args>
  static std::string Format(std::string_view text, const Args&... args) {
    const std::string parts[] = {ArgText(args)..., std::string()};
    return FormatList(text, std::span<const std::string>(parts, sizeof...(Args)));
  }
  static std::string FormatList(std::string_view text, std::span<const std::string> args);

  // The device's language as a lowercase ISO 639 code ("ru"), read from LC_ALL, LC_MESSAGES
  // and LANG, the first one that is set. Empty when it names no language ("C", "POSIX").
  static std::string SystemLanguage();
  // "ru_RU.UTF-8" -> "ru", "de_DE@euro" -> "de", "C" -> "".
  static std::string LanguageFromLocaleName(std::string_view locale);

 private:
  template <class T>
  static std::string ArgText(const T& v) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
      return std::string(std::string_view(v));
    else
      return fmt::format("{}", v);
  }
};

}  // namespace sv
