#pragma once

#include "persistence/Settings.h"
#include "persistence/UiBindings.h"
#include "platform/scene/Component.h"

namespace sv {

// The settings screen: four sliders and a language stepper. Changes take effect only on
// SaveSettings; leaving the screen without saving discards them.
class SettingsUI : public Component {
 public:
  inline static SettingsUI* Instance = nullptr;

  // Set in the scene.
  ISlider* sensitivitySlider = nullptr;
  ISlider* resolutionSlider = nullptr;
  ISlider* musicSlider = nullptr;
  ISlider* soundsSlider = nullptr;
  IToggle* dynamicResolutionToggle = nullptr;
  ITextField* laguangeText = nullptr;
  bool loadOnEnable = true;

  int selectedLanguageIndex = 0;  // chosen on the screen, not yet saved

  void LoadUI();
  void SaveSettings();
  void ApplySettings();
  void SelectNextLanguage(bool reverse);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ShowLanguage();
};

// Publishes the language list at creation (so the first read of the settings can choose a
// language) and applies the settings when first run.
class SettingsInstance : public Component {
 public:
  inline static const SettingsData* InstanceSettingsData = nullptr;

  SettingsUI* settings = nullptr;
  const SettingsData* settingsData = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace sv
