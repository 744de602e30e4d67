/*
 * Moves values between the widgets of the settings screen and the shared Settings::Data(), and
 * applies them at start and after saving. LoadUI fills the widgets, and SaveSettings reads them
 * back, stores and applies. The language has no widget value to read, so its choice waits in
 * selectedLanguageIndex. SettingsInstance publishes the language list in Awake, ahead of its own
 * Start, which applies the settings with it.
 */
#include "persistence/SettingsUI.h"

namespace sv {

void SettingsUI::Awake() { Instance = this; }

void SettingsUI::OnEnable() {
  if (loadOnEnable) LoadUI();
}

// A screen created later may have taken over Instance, and then it keeps it.
void SettingsUI::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Brings the index into range before using it on the list.
void SettingsUI::ShowLanguage() {
  const SettingsData* languages = SettingsInstance::InstanceSettingsData;
  if (!laguangeText || !languages || languages->languageUnits.empty()) return;
  selectedLanguageIndex = Settings::LanguageIndexOrFirst(selectedLanguageIndex, languages);
  laguangeText->SetText(languages->languageUnits[static_cast<size_t>(selectedLanguageIndex)].Name);
}

void SettingsUI::LoadUI() {
  const Settings::SettingsData& d = Settings::Data();
  if (sensitivitySlider) sensitivitySlider->SetValue(d.sensitivity);
  if (resolutionSlider) resolutionSlider->SetValue(d.resolution);
  if (musicSlider) musicSlider->SetValue(d.musicVolume);
  if (soundsSlider) soundsSlider->SetValue(d.soundsVolume);
  // Shows the device's default while nothing is stored. Saving the screen then records the shown
  // value as the player's own choice.
  if (dynamicResolutionToggle) dynamicResolutionToggle->SetValue(Settings::DynamicResolutionOn(d));
  selectedLanguageIndex = Settings::LanguageIndexOrFirst(d.selectedLanguage, SettingsInstance::InstanceSettingsData);
  ShowLanguage();
}

// Wraps at both ends: with three languages, back from 0 gives 2 and forward from 2 gives 0.
void SettingsUI::SelectNextLanguage(bool reverse) {
  const SettingsData* languages = SettingsInstance::InstanceSettingsData;
  if (!languages || languages->languageUnits.empty()) return;
  const int count = static_cast<int>(languages->languageUnits.size());
  selectedLanguageIndex += reverse ? -1 : 1;
  if (selectedLanguageIndex < 0) selectedLanguageIndex = count - 1;
  if (selectedLanguageIndex >= count) selectedLanguageIndex = 0;
  ShowLanguage();
}

void SettingsUI::SaveSettings() {
  // A reference, so the assignments below change the shared values directly. A widget that is not
  // set leaves its value unchanged.
  Settings::SettingsData& d = Settings::Data();
  if (sensitivitySlider) d.sensitivity = sensitivitySlider->GetValue();
  if (resolutionSlider) d.resolution = resolutionSlider->GetValue();
  if (musicSlider) d.musicVolume = musicSlider->GetValue();
  if (soundsSlider) d.soundsVolume = soundsSlider->GetValue();
  if (dynamicResolutionToggle) d.dynamicResolution = dynamicResolutionToggle->GetValue();
  d.selectedLanguage = selectedLanguageIndex;
  Settings::SaveSettings();
  ApplySettings();
}

// Works from the shared values and not from the widgets, so a language chosen but not saved is
// replaced here.
void SettingsUI::ApplySettings() {
  Settings::SettingsData& d = Settings::Data();
  d.selectedLanguage = Settings::LanguageIndexOrFirst(d.selectedLanguage, SettingsInstance::InstanceSettingsData);
  selectedLanguageIndex = d.selectedLanguage;
  Settings::Apply(d, SettingsInstance::InstanceSettingsData);
}

void SettingsInstance::Awake() { InstanceSettingsData = settingsData; }

void SettingsInstance::Start() {
  // Going through the screen also brings its selectedLanguageIndex into line.
  if (settings)
    settings->ApplySettings();
  else
    Settings::Apply(Settings::Data(), InstanceSettingsData);
}

void SettingsInstance::OnDestroy() {
  if (InstanceSettingsData == settingsData) InstanceSettingsData = nullptr;
}

}  // namespace sv
