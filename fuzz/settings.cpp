// The "settings" record in the stored settings. Whatever text is stored there: the values
// the game applies are usable (a positive finite render scale, mixer levels from -80 to
// 0 dB, a language from the list), and saving writes a record that reads back the same.
#include <cmath>

#include "FuzzTarget.h"
#include "persistence/Settings.h"
#include "platform/storage/Prefs.h"

using namespace sv;

SV_FUZZ_TARGET(settings) {
  fuzz::ClearScratchFolder();
  Prefs::UseFile(fuzz::ScratchFolder() / "prefs.json");
  Prefs::SetString(Settings::kPrefsKey, fuzz::AsText(data, size));
  Settings::Reload();

  ::sv::SettingsData languages;
  languages.languageUnits = {{"English", "en"}, {"Русский", "ru"}, {"Deutsch", "de"}};
  float scale = -1.0f;
  int levels = 0;
  Settings::outputs().setRenderScale = [&](float s) { scale = s; };
  Settings::outputs().setMixerFloat = [&](const std::string&, float db) {
    SV_FUZZ_CHECK(db >= -80.0f && db <= 0.0f);
    ++levels;
  };

  const Settings::SettingsData values = Settings::Data();
  Settings::Apply(values, &languages);
  SV_FUZZ_CHECK(std::isfinite(scale) && scale > 0.0f);
  SV_FUZZ_CHECK(levels == 2);
  const int language = Settings::LanguageIndexOrFirst(values.selectedLanguage, &languages);
  SV_FUZZ_CHECK(language >= 0 && language < 3);

  Settings::SaveSettings();
  const std::string stored = Prefs::GetString(Settings::kPrefsKey);
  Settings::Reload();
  const Settings::SettingsData again = Settings::Data();
  SV_FUZZ_CHECK(ToJson(again) == ToJson(values));
  SV_FUZZ_CHECK(Prefs::GetString(Settings::kPrefsKey) == stored);

  Settings::outputs() = {};
  Settings::Reload();
  Prefs::UseFile({});
  return 0;
}
