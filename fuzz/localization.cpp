// The localization tables: the input is cut into an English table, a Russian table and the
// language list (separated by lines of "=====") and loaded from real files. Whatever they
// hold, loading logs and skips what it cannot use, every lookup answers, and a table's own
// texts are what the lookups return. Each text is also run through the placeholder filler,
// since translators write the placeholders.
#include <fstream>

#include "FuzzTarget.h"
#include "platform/loc/Localization.h"
#include "platform/storage/Json.h"

using namespace sv;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSeparator = "\n=====\n";

void Write(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void CheckFormat(std::string_view text) {
  const std::string args[] = {"7", "-3", "x", ""};
  const std::string filled = Localization::FormatList(text, args);
  if (text.find_first_of("{}") == std::string_view::npos) SV_FUZZ_CHECK(filled == text);
  Localization::FormatList(text, {});
}

}  // namespace

SV_FUZZ_TARGET(localization) {
  fuzz::ClearScratchFolder();
  const fs::path folder = fuzz::ScratchFolder();
  std::string_view rest = fuzz::AsText(data, size);
  std::string_view parts[3];
  for (int i = 0; i < 3; ++i) {
    const size_t cut = i < 2 ? rest.find(kSeparator) : std::string_view::npos;
    parts[i] = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + kSeparator.size());
  }
  Write(folder / "en.json", parts[0]);
  Write(folder / "ru.json", parts[1]);
  Write(folder / "languages.json", parts[2]);

  const int loaded = Localization::Load(folder);
  SV_FUZZ_CHECK(loaded >= 0 && loaded <= 2);
  Localization::SetLanguage("en");
  const std::vector<std::string> languages = Localization::AvailableLanguages();
  SV_FUZZ_CHECK(static_cast<int>(languages.size()) == loaded);
  for (const std::string& id : languages) Localization::LanguageName(id);

  Json tables[2];
  const char* ids[2] = {"en", "ru"};
  for (int t = 0; t < 2; ++t) {
    if (!json::TryParse(parts[t], tables[t]) || !tables[t].is_object()) continue;
    if (!Localization::SetLanguage(ids[t])) continue;
    for (const auto& [key, value] : tables[t].items()) {
      const std::string text = Localization::Get(key);
      if (value.is_string()) SV_FUZZ_CHECK(text == value.get<std::string>());
      SV_FUZZ_CHECK(Localization::HasKey(key) || text == key);
      CheckFormat(text);
    }
  }
  SV_FUZZ_CHECK(Localization::Get("\x01no such key") == "\x01no such key");
  CheckFormat(parts[2]);
  return 0;
}
