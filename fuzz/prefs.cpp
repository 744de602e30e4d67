// The stored-settings file (prefs.json): whatever is in it, loading keeps every readable
// value, never loses the file's bytes (an unreadable file is moved aside whole), and a save
// after loading writes a file that loads back with the same values.
#include <fstream>

#include "FuzzTarget.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/Prefs.h"

using namespace sv;
namespace fs = std::filesystem;

SV_FUZZ_TARGET(prefs) {
  fuzz::ClearScratchFolder();
  const fs::path file = fuzz::ScratchFolder() / "prefs.json";
  const std::string bytes(fuzz::AsText(data, size));
  {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  Prefs::UseFile(file);
  // What the game asks for at start-up, whatever the file holds.
  Prefs::GetString("settings");
  Prefs::GetString("skinData");
  Prefs::GetInt("version", -1);
  Prefs::GetFloat("version", -1.f);

  Json expected;
  const bool readable = json::TryParse(bytes, expected) && expected.is_object();
  if (readable) {
    SV_FUZZ_CHECK(Files::ReadAllText(file).value_or("") == bytes);
    for (const auto& [key, value] : expected.items()) {
      if (value.is_string()) {
        SV_FUZZ_CHECK(Prefs::GetString(key, "\x01missing") == value.get<std::string>());
      } else if (value.is_primitive() && !value.is_null()) {
        SV_FUZZ_CHECK(Prefs::GetString(key, "\x01missing") == json::Dump(value));
      }
    }
  } else {
    // Never overwritten, never lost: the unreadable bytes are all in the file set aside.
    SV_FUZZ_CHECK(!Files::Exists(file));
    SV_FUZZ_CHECK(Files::ReadAllText(fs::path(file.string() + ".corrupt")).value_or("\x01") ==
                  bytes);
  }

  const std::string settings = Prefs::GetString("settings");
  Prefs::SetString("fuzz.marker", settings);
  SV_FUZZ_CHECK(Prefs::Save().ok);
  const std::string written = Files::ReadAllText(file).value_or("");

  Prefs::UseFile(file);
  SV_FUZZ_CHECK(Prefs::GetString("fuzz.marker", "\x01missing") == settings);
  SV_FUZZ_CHECK(Prefs::GetString("settings") == settings);
  if (readable) {
    for (const auto& [key, value] : expected.items()) {
      if (key == "fuzz.marker") continue;
      if (value.is_string())
        SV_FUZZ_CHECK(Prefs::GetString(key, "\x01missing") == value.get<std::string>());
    }
  }
  // A second save with nothing changed leaves the file as it is.
  SV_FUZZ_CHECK(Prefs::Save().ok);
  SV_FUZZ_CHECK(Files::ReadAllText(file).value_or("") == written);
  Prefs::UseFile({});
  return 0;
}
