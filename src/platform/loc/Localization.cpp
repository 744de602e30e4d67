/*
 * Holds one process-wide set of text tables and answers lookups from it. Lookups and language
 * switches reach that state through Loaded(), which reads the default folder on first use, so
 * callers need no set-up call. Load() replaces the whole state from the folder's JSON files, and
 * its language identifiers are stored in lower case. FormatList and the locale functions stand
 * apart and touch no shared state.
 */
#include "platform/loc/Localization.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "platform/log/Log.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"

namespace sv {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kEnglish = "en";

// Keys of byLanguage are lower case, while listedOrder and names keep the spelling of
// languages.json, so those two need Lower() before they are compared. The std::less<> comparators
// let a string_view be looked up without building a string.
struct Tables {
  bool loaded = false;
  std::string current{kEnglish};
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> byLanguage;
  std::vector<std::string> listedOrder;  // from languages.json
  std::map<std::string, std::string, std::less<>> names;
  // What was already logged, so a text looked up again and again logs once. Load() empties both
  // sets.
  std::set<std::string, std::less<>> reportedMissing;
  std::set<std::string, std::less<>> reportedFallback;
};

Tables& State() {
  static Tables tables;
  return tables;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "en", "pt-BR", "zh-Hans": a table file's stem must look like this, which also keeps
// languages.json and stray files from being taken for a language.
bool LooksLikeLanguageId(std::string_view s) {
  // Expects lower case: "pt-br" stops at i = 2 on the dash and passes, while "languages" runs to i
  // = 9 and fails. A second dash, as in "zh-hans-cn", fails too.
  size_t i = 0;
  while (i < s.size() && s[i] >= 'a' && s[i] <= 'z') ++i;
  if (i < 2 || i > 3) return false;
  if (i == s.size()) return true;
  if (s[i] != '-' || i + 1 == s.size()) return false;
  for (++i; i < s.size(); ++i)
    if (!IsLetter(s[i]) && !(s[i] >= '0' && s[i] <= '9')) return false;
  return true;
}

void LoadLanguageList(Tables& t, const fs::path& file) {
  std::string text;
  // The list is optional, so a file that cannot be read only leaves the order and the names empty.
  if (!Files::ReadAllText(file, text)) return;
  Json list;
  if (!json::TryParse(text, list) || !list.is_array()) {
    Log::Error("Language list could not be read: " + file.string());
    return;
  }
  for (const Json& entry : list) {
    std::string id, name;
    if (!entry.is_object()) continue;
    json::ReadMember(entry, "ID", id);
    json::ReadMember(entry, "Name", name);
    if (id.empty()) continue;
    t.listedOrder.push_back(id);
    if (!name.empty()) t.names[id] = name;
  }
}

void LoadTable(Tables& t, const fs::path& file, const std::string& id) {
  std::string text;
  Json root;
  // Leaving before byLanguage is touched keeps an unreadable language out of AvailableLanguages().
  if (!Files::ReadAllText(file, text) || !json::TryParse(text, root) || !root.is_object()) {
    Log::Error("Localization table could not be read, language skipped: " + file.string());
    return;
  }
  // Creates the entry even for an empty object, which therefore counts as a loaded language. Files
  // whose stems differ only in case share one table, and the later one in sorted order wins on
  // equal keys.
  auto& table = t.byLanguage[id];
  int skipped = 0;
  for (const auto& [key, value] : root.items()) {
    if (value.is_string())
      table[key] = value.get<std::string>();
    else
      ++skipped;
  }
  if (skipped > 0)
    Log::Warning(fmt::format("Localization table {}: {} entries are not text and were skipped",
                             file.string(), skipped));
}

Tables& Loaded() {
  Tables& t = State();
  if (!t.loaded) Localization::Load(Localization::DefaultFolder());
  return t;
}

const std::string* Find(const Tables& t, std::string_view language, std::string_view key) {
  auto lang = t.byLanguage.find(language);
  if (lang == t.byLanguage.end()) return nullptr;
  auto it = lang->second.find(key);
  return it != lang->second.end() ? &it->second : nullptr;
}

}  // namespace

fs::path Localization::DefaultFolder() { return AssetFolder::Path() / "localization"; }

int Localization::Load(const fs::path& folder) {
  Tables& t = State();
  // Taken before the reset, which would put the language back to English. The choice survives a
  // reload even if the new folder has no table for it; lookups then fall back to English.
  const std::string current = t.current;
  t = Tables{};
  // Set before anything is read, so a missing folder is tried and logged once, not on every
  // lookup.
  t.loaded = true;
  t.current = current;

  std::error_code ec;
  std::vector<fs::path> files;
  // The error_code overloads turn a failure into the end of the loop instead of an exception.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  if (ec || !Files::IsDirectory(folder))
    Log::Error("Localization folder not found: " + folder.string());
  // Directory order is unspecified; sorting makes the load order the same on every run.
  std::sort(files.begin(), files.end());

  for (const fs::path& file : files) {
    const std::string stem = file.stem().string();
    if (stem == "languages")
      LoadLanguageList(t, file);
    else if (LooksLikeLanguageId(Lower(stem)))
      LoadTable(t, file, Lower(stem));
  }
  return static_cast<int>(t.byLanguage.size());
}

std::string Localization::Get(std::string_view key) {
  Tables& t = Loaded();
  if (const std::string* text = Find(t, t.current, key)) return *text;
  // With English current, the search above has already covered the fallback table.
  if (t.current != kEnglish) {
    if (const std::string* text = Find(t, kEnglish, key)) {
      // The language is part of the tag, so a key missing in both "de" and "fr" is reported for
      // each.
      std::string tag = t.current + "/" + std::string(key);
      if (t.reportedFallback.insert(tag).second)
        Log::Warning(
            fmt::format("Localization key {} missing in {}, using English", key, t.current));
      return *text;
    }
  }
  if (t.reportedMissing.emplace(key).second)
    Log::Warning(fmt::format("Missing localization key: {}", key));
  return std::string(key);
}

bool Localization::HasKey(std::string_view key) {
  const Tables& t = Loaded();
  return Find(t, t.current, key) || Find(t, kEnglish, key);
}

bool Localization::SetLanguage(std::string_view id) {
  Tables& t = Loaded();
  const std::string wanted = Lower(id);
  if (!t.byLanguage.contains(wanted)) {
    Log::Warning(fmt::format("Unknown language: {}", id));
    return false;
  }
  if (wanted == t.current) return true;
  // Stored before the event is raised, so a listener that calls Get() already receives the new
  // language's texts.
  t.current = wanted;
  LanguageChanged.Invoke(t.current);
  return true;
}

// The reference points into the shared state: its text changes with the next switch, so copy it to
// remember the old language.
const std::string& Localization::CurrentLanguage() {
  return Loaded().current;
}

std::vector<std::string> Localization::AvailableLanguages() {
  const Tables& t = Loaded();
  std::vector<std::string> ids;
  // A listed language without a table is dropped, and a repeated one keeps its first place.
  for (const std::string& listed : t.listedOrder) {
    const std::string id = Lower(listed);
    if (t.byLanguage.contains(id) && std::find(ids.begin(), ids.end(), id) == ids.end())
      ids.push_back(id);
  }
  for (const auto& [id, table] : t.byLanguage)
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  return ids;
}

std::string Localization::LanguageName(std::string_view id) {
  const Tables& t = Loaded();
  for (const auto& [listed, name] : t.names)
    if (Lower(listed) == Lower(id)) return name;
  return std::string(id);
}

// Makes a single pass over the text, so braces inside an argument are not expanded again.
std::string Localization::FormatList(std::string_view text, std::span<const std::string> args) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // "{{0}}" comes out as "{0}": each pair gives one brace and the digit between is copied.
    if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
      out.push_back(c);
      i += 2;
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    // {index} or {index:Dn}; anything else is copied as it stands.
    const size_t close = text.find('}', i);
    size_t j = i + 1;
    size_t index = 0;
    // Reads at most five digits, which keeps the index small; a sixth digit is then found where
    // ':' is expected, and the placeholder is copied as written.
    while (j < text.size() && text[j] >= '0' && text[j] <= '9' && j - i < 6)
      index = index * 10 + static_cast<size_t>(text[j++] - '0');
    const bool hasIndex = j > i + 1;
    size_t width = 0;
    bool valid = hasIndex && close != std::string_view::npos;
    if (valid && j < close) {
      valid = text[j] == ':' && j + 1 < close && (text[j + 1] == 'D' || text[j + 1] == 'd');
      for (size_t k = j + 2; valid && k < close; ++k) {
        // The check on width before each digit holds it to 999 at most. "{0:D}" is accepted with
        // width 0, meaning no padding.
        valid = text[k] >= '0' && text[k] <= '9' && width < 100;
        width = width * 10 + static_cast<size_t>(text[k] - '0');
      }
    }
    // Only the brace is copied and scanning resumes right after it, so in "{a{0}" the inner
    // placeholder is still replaced.
    if (!valid || index >= args.size()) {
      out.push_back(c);
      ++i;
      continue;
    }
    std::string arg = args[index];
    // The sign does not count towards the width: "-5" under D2 has one digit, gets one zero at
    // position 1 and becomes "-05". Text such as "1.5" is not whole and stays unpadded.
    const size_t signLength = (!arg.empty() && arg[0] == '-') ? 1 : 0;
    const bool whole = arg.size() > signLength &&
                       std::all_of(arg.begin() + static_cast<long>(signLength), arg.end(),
                                   [](char d) { return d >= '0' && d <= '9'; });
    if (whole && arg.size() - signLength < width)
      arg.insert(signLength, width - (arg.size() - signLength), '0');
    out += arg;
    i = close + 1;
  }
  return out;
}

std::string Localization::SystemLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first non-empty variable decides even if it names no language: LC_ALL=C gives ""
    // whatever LANG says.
    if (value && value[0] != '\0') return LanguageFromLocaleName(value);
  }
  return {};
}

std::string Localization::LanguageFromLocaleName(std::string_view locale) {
  size_t n = 0;
  while (n < locale.size() && IsLetter(locale[n])) ++n;
  // Counts the leading letters only, so "C" (one) and "POSIX" (five) fall outside the range.
  if (n < 2 || n > 3) return {};
  return Lower(locale.substr(0, n));
}

}  // namespace sv
