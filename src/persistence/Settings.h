#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/Json.h"

namespace sv {

// One language the settings screen offers: its own name and the localization identifier.
struct LanguageUnit {
  std::string Name;
  std::string ID;
};

// The languages the game offers, in the order the settings screen steps through them.
class SettingsData {
 public:
  std::vector<LanguageUnit> languageUnits;

  const std::vector<LanguageUnit>& GetLanguageUnits() const { return languageUnits; }
  // The first entry whose identifier contains `strID` (both without case); 0 if none does.
  int GetLanguageIndex(std::string_view strID) const;
  // The languages of the loaded localization tables, in their listed order.
  static SettingsData FromLocalization();
};

// The player's settings, kept for the whole app under the stored-settings key "settings".
class Settings {
 public:
  struct SettingsData {
    float sensitivity = 1.0f;   // factor on camera drag speed
    float resolution = 0.8f;    // render scale of the 3D view
    float musicVolume = 1.0f;   // 0 to 1
    float soundsVolume = 1.0f;  // 0 to 1
    int32_t selectedLanguage = 0;
    // The render scale follows the frame rate (from `resolution` on). Absent until the
    // player saves the screen: then the device decides (on for phones and small tablets).
    // Written last, so a record without it reads as before.
    std::optional<bool> dynamicResolution;
  };

  // Where applied settings go. The renderer and the audio mixer fill these when they start;
  // unset ones are skipped.
  struct Outputs {
    std::function<void(float)> setRenderScale;
    std::function<void(bool)> setDynamicResolution;
    // Whether this device holds its frame rate by resolution when the player has not said.
    std::function<bool()> dynamicResolutionDefault;
    // An exposed mixer parameter in decibels: "MusicVolume", "SoundsVolume".
    std::function<void(const std::string& name, float decibels)> setMixerFloat;
  };
  static Outputs& outputs();

  static constexpr const char* kPrefsKey = "settings";

  // The current values, read from the stored settings on first use. With nothing stored,
  // or a stored text that does not read, they are the defaults with the language chosen
  // from the system language (not stored until the player saves).
  static SettingsData& Data();
  static void SaveSettings();
  // Forgets the loaded values so the next Data() reads the store again.
  static void Reload();

  // Render scale, both volumes and the language, applied at once.
  static void Apply(const SettingsData& data, const ::sv::SettingsData* languages);
  // -80 dB below 0; min(v, 1) * 80 - 80 otherwise.
  static float VolumeLevel(float volume);
  // A stored index outside the language list (a list that got shorter) is the first language.
  static int LanguageIndexOrFirst(int index, const ::sv::SettingsData* languages);
  // The stored choice, or the device's default.
  static bool DynamicResolutionOn(const SettingsData& data);

 private:
  inline static std::optional<SettingsData> data;
};

SV_JSON_RECORD(Settings::SettingsData, sensitivity, resolution, musicVolume, soundsVolume,
               selectedLanguage, dynamicResolution)

}  // namespace sv
