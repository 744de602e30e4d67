/*
 * Loads the player's settings on first use, keeps them in one shared value and passes them to the
 * renderer, the mixer and the localization. Data() fills that value from the store or from
 * defaults, and SaveSettings writes it back. Apply does not read it: the caller hands in the
 * values and the language list. Inside Settings, the plain name SettingsData means the player's
 * values, and ::sv::SettingsData the list of languages.
 */
#include "persistence/Settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "persistence/SettingsUI.h"
#include "platform/loc/Localization.h"
#include "platform/log/Log.h"
#include "platform/storage/Prefs.h"

namespace sv {

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// plain char can hold for bytes above 127.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Looks for a substring, so "de" finds "de" as well as "de-DE". Since 0 also stands for "not
// found" and for an empty list, check the list before using the result as an index.
int SettingsData::GetLanguageIndex(std::string_view strID) const {
  const std::string wanted = Lower(strID);
  for (size_t i = 0; i < languageUnits.size(); ++i)
    if (Lower(languageUnits[i].ID).find(wanted) != std::string::npos) return static_cast<int>(i);
  return 0;
}

SettingsData SettingsData::FromLocalization() {
  SettingsData list;
  for (const std::string& id : Localization::AvailableLanguages())
    list.languageUnits.push_back({Localization::LanguageName(id), id});
  return list;
}

Settings::Outputs& Settings::outputs() {
  static Outputs outputs;
  return outputs;
}

Settings::SettingsData& Settings::Data() {
  if (data) return *data;
  SettingsData loaded;
  bool stored = false;
  if (Prefs::HasKey(kPrefsKey)) {
    stored = FromJson(Prefs::GetString(kPrefsKey), loaded);
    // Left in the store as it is until the player saves the screen again.
    if (!stored) Log::Warning("Stored settings do not read; using the defaults");
  }
  // Starting from fresh defaults drops whatever a failed read may have left in `loaded`.
  if (!stored) {
    loaded = SettingsData{};
    // Our language identifiers are ISO codes, so the system language's code is the prefix
    // to look for (the English name's first letters would miss German, "ge" against "de").
    const std::string prefix = Localization::SystemLanguage().substr(0, 2);
    Log::Info(prefix);
    // The stored language is a position, so it has to be counted in the published list when there
    // is one, the same list the settings screen steps through.
    const ::sv::SettingsData* published = SettingsInstance::InstanceSettingsData;
    const ::sv::SettingsData languages =
        published ? *published : ::sv::SettingsData::FromLocalization();
    loaded.selectedLanguage = languages.GetLanguageIndex(prefix);
    Log::Info("SELECTED AUTO LANGUAGE: " + std::to_string(loaded.selectedLanguage));
  }
  data = loaded;
  return *data;
}

void Settings::SaveSettings() {
  Prefs::SetString(kPrefsKey, ToJson(Data()));
  Prefs::Save();
}

// Ends the life of the value Data() returned, so no reference to it may be kept across this call.
void Settings::Reload() { data.reset(); }

// With three languages, 5 and -1 both become 0. An empty list gives 0 too, so callers still check
// for emptiness before indexing.
int Settings::LanguageIndexOrFirst(int index, const ::sv::SettingsData* languages) {
  if (!languages) return index;
  const int count = static_cast<int>(languages->languageUnits.size());
  return (index >= 0 && index < count) ? index : 0;
}

// A stored false counts as a choice and wins over the device's default.
bool Settings::DynamicResolutionOn(const SettingsData& data) {
  if (data.dynamicResolution) return *data.dynamicResolution;
  const Outputs& out = outputs();
  return out.dynamicResolutionDefault && out.dynamicResolutionDefault();
}

// The scale is linear in decibels: 1 gives 0 dB, 0.5 gives -40 and 0 gives -80.
float Settings::VolumeLevel(float volume) {
  if (!(volume >= 0.0f)) return -80.0f;  // below 0, and NaN, mute
  return std::min(volume, 1.0f) * 80.0f - 80.0f;
}

void Settings::Apply(const SettingsData& values, const ::sv::SettingsData* languages) {
  const Outputs& out = outputs();
  if (out.setRenderScale) {
    // A scale of zero or less would render nothing at all.
    const float scale = (std::isfinite(values.resolution) && values.resolution > 0.0f)
                            ? values.resolution
                            : SettingsData{}.resolution;
    out.setRenderScale(scale);
  }
  if (out.setDynamicResolution) out.setDynamicResolution(DynamicResolutionOn(values));
  if (out.setMixerFloat) {
    out.setMixerFloat("MusicVolume", VolumeLevel(values.musicVolume));
    out.setMixerFloat("SoundsVolume", VolumeLevel(values.soundsVolume));
  }
  // Without a list the language in use stays as it is.
  if (languages && !languages->languageUnits.empty()) {
    const int index = LanguageIndexOrFirst(values.selectedLanguage, languages);
    Localization::SetLanguage(languages->languageUnits[static_cast<size_t>(index)].ID);
  }
}

}  // namespace sv
