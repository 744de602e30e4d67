/*
 * Checks how player settings are loaded, defaulted, shown on the settings screen, applied and
 * saved as one JSON record in Prefs. The fixture swaps the output hooks for lambdas that note the
 * render scale and mixer levels, so a test can tell what was applied from what was merely shown or
 * stored. Screen tests change the fake controls directly and then call the screen's methods, as a
 * player's input would. Tests that plant their own stored text call Settings::Reload before
 * reading Data, so that the planted text is what gets read.
 */
#include "persistence/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "persistence/PersistenceTest.h"
#include "persistence/SettingsUI.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sv {
namespace {

class SettingsTest : public test::PersistenceTest {
 protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    // LC_ALL belongs to the whole process, so its value is copied here and put back in TearDown.
    // savedLocale stays empty when the variable was not set at all, and TearDown then unsets it
    // again instead of leaving it as an empty text.
    if (const char* v = std::getenv("LC_ALL")) savedLocale = v;
    // The order matters: tests refer to these languages by index, English 0, Русский 1, Deutsch 2.
    languages.languageUnits = {{"English", "en"}, {"Русский", "ru"}, {"Deutsch", "de"}};
    SettingsInstance::InstanceSettingsData = &languages;
    Settings::outputs().setRenderScale = [this](float s) { renderScale = s; };
    Settings::outputs().setMixerFloat = [this](const std::string& name, float db) {
      mixer[name] = db;
    };
  }
  void TearDown() override {
    if (savedLocale)
      setenv("LC_ALL", savedLocale->c_str(), 1);
    else
      unsetenv("LC_ALL");
    // Both pointers are static and would outlive what they point to; languages is a member of this
    // fixture and goes away with it.
    SettingsInstance::InstanceSettingsData = nullptr;
    SettingsUI::Instance = nullptr;
    PersistenceTest::TearDown();
  }
  static void SetSystemLanguage(const char* locale) { setenv("LC_ALL", locale, 1); }

  // Wires the fake controls while the object is still inactive, because activation loads the
  // settings into them. The dynamic resolution toggle is left unset, so a test that needs it
  // assigns it and calls LoadUI again.
  SettingsUI* MakeScreen() {
    GameObject* go = GameObject::Create("settings", nullptr, false);
    auto* ui = go->AddComponent<SettingsUI>();
    ui->sensitivitySlider = &sensitivity;
    ui->resolutionSlider = &resolution;
    ui->musicSlider = &music;
    ui->soundsSlider = &sounds;
    ui->laguangeText = &languageLabel;
    go->SetActive(true);
    return ui;
  }

  SettingsData languages;
  std::optional<std::string> savedLocale;
  // Starts at a value that is no usable scale, so a test can see that the setter has not been
  // called yet.
  float renderScale = -1;
  std::map<std::string, float> mixer;
  test::FakeSlider sensitivity, resolution, music, sounds;
  test::FakeField languageLabel;
};

TEST_F(SettingsTest, FirstStartChoosesTheLanguageFromTheSystemAndStoresNothing) {
  struct Case {
    const char* locale;
    const char* prefix;
    int index;
  };
  // The part before the underscore picks the language. "ja" matches no unit and falls back to
  // index 0, as does the "C" locale.
  const Case cases[] = {{"ru_RU.UTF-8", "ru", 1}, {"de_DE@euro", "de", 2}, {"ja_JP.UTF-8", "ja", 0},
                        {"C", "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    SetSystemLanguage(c.locale);
    Settings::Reload();
    // Capturing starts after Reload, so the messages checked below must come from the Data call:
    // the language is chosen when the settings are read.
    LogCapture log;
    const Settings::SettingsData& d = Settings::Data();
    EXPECT_EQ(d.selectedLanguage, c.index);
    EXPECT_TRUE(log.Has(c.prefix));
    EXPECT_TRUE(log.Has("SELECTED AUTO LANGUAGE: " + std::to_string(c.index)));
    EXPECT_EQ(d.sensitivity, 1.0f);
    EXPECT_EQ(d.resolution, 0.8f);
    EXPECT_EQ(d.musicVolume, 1.0f);
    EXPECT_EQ(d.soundsVolume, 1.0f);
    EXPECT_FALSE(Prefs::HasKey("settings"));
  }
}

// The text may match anywhere in the identifier, ignoring case: "GER" is found in "German" and
// gives 2. No match gives 0, and so does an empty list, where 0 is not a valid index; callers
// can't tell these from a real match on the first entry.
TEST_F(SettingsTest, LanguageIndexMatchesPartOfTheIdentifierWithoutCase) {
  SettingsData names;
  names.languageUnits = {{"English", "English"}, {"Русский", "Russian"}, {"Deutsch", "German"}};
  EXPECT_EQ(names.GetLanguageIndex("Ru"), 1);
  EXPECT_EQ(names.GetLanguageIndex("GER"), 2);
  EXPECT_EQ(names.GetLanguageIndex("xx"), 0);
  EXPECT_EQ(SettingsData{}.GetLanguageIndex("en"), 0);
}

TEST_F(SettingsTest, SavingStoresMemberOrderAndAppliesAtOnce) {
  SetSystemLanguage("C");
  Localization::SetLanguage("en");
  SettingsUI* ui = MakeScreen();
  sensitivity.value = 0.5f;
  resolution.value = 1.0f;
  music.value = 0.25f;
  sounds.value = 0.0f;
  ui->SelectNextLanguage(false);  // Русский
  EXPECT_EQ(languageLabel.text, "Русский");
  EXPECT_EQ(Localization::CurrentLanguage(), "en");  // nothing applied before saving
  ui->SaveSettings();

  // The whole text is compared, so renaming or reordering a member fails here. No
  // dynamicResolution member appears, since this screen has no toggle.
  EXPECT_EQ(Prefs::GetString("settings"),
            R"({"sensitivity":0.5,"resolution":1.0,"musicVolume":0.25,"soundsVolume":0.0,"selectedLanguage":1})");
  // Levels run linearly over 80 dB: 80 * (0.25 - 1) = -60, and a volume of 0 gives -80.
  EXPECT_EQ(mixer["MusicVolume"], -60.0f);
  EXPECT_EQ(mixer["SoundsVolume"], -80.0f);
  EXPECT_EQ(renderScale, 1.0f);
  EXPECT_EQ(Localization::CurrentLanguage(), "ru");

  // A new run of the app reads them back.
  Prefs::UseFile(dir / "config" / "prefs.json");
  // Without this, Data could answer from memory and the checks would prove nothing about the
  // stored record.
  Settings::Reload();
  const Settings::SettingsData& d = Settings::Data();
  EXPECT_EQ(d.sensitivity, 0.5f);
  EXPECT_EQ(d.resolution, 1.0f);
  EXPECT_EQ(d.musicVolume, 0.25f);
  EXPECT_EQ(d.soundsVolume, 0.0f);
  EXPECT_EQ(d.selectedLanguage, 1);
  // The current language is static and outlives the test, so it is set back to English.
  Localization::SetLanguage("en");
}

struct FakeToggle : IToggle {
  bool value = false;
  bool GetValue() const override { return value; }
  void SetValue(bool v) override { value = v; }
};

// Records written before the switch existed read as they did, and the device decides until
// the player saves; then the choice is stored after the other members.
TEST_F(SettingsTest, DynamicResolutionFollowsTheDeviceUntilThePlayerChooses) {
  SetSystemLanguage("C");
  // Optional, to tell a setter that was never called from one called with false.
  std::optional<bool> applied;
  bool smallDevice = true;
  Settings::outputs().setDynamicResolution = [&](bool on) { applied = on; };
  Settings::outputs().dynamicResolutionDefault = [&] { return smallDevice; };
  Prefs::SetString("settings",
                   R"({"sensitivity":1.0,"resolution":0.6,"musicVolume":1.0,"soundsVolume":1.0,"selectedLanguage":0})");
  Settings::Reload();
  Settings::Apply(Settings::Data(), &languages);
  EXPECT_EQ(renderScale, 0.6f);
  EXPECT_EQ(applied, true);
  // The same settings are applied again and just the device's answer changes, so the default must
  // be asked for on each Apply and not remembered.
  smallDevice = false;
  Settings::Apply(Settings::Data(), &languages);
  EXPECT_EQ(applied, false);

  FakeToggle toggle;
  SettingsUI* ui = MakeScreen();
  ui->dynamicResolutionToggle = &toggle;
  ui->LoadUI();
  EXPECT_FALSE(toggle.value);  // the device's default is shown
  toggle.value = true;
  ui->SaveSettings();
  EXPECT_EQ(applied, true);
  EXPECT_EQ(Prefs::GetString("settings"),
            R"({"sensitivity":1.0,"resolution":0.6,"musicVolume":1.0,"soundsVolume":1.0,"selectedLanguage":0,"dynamicResolution":true})");
  // These lambdas refer to locals of this test and must not be callable after it ends.
  Settings::outputs().setDynamicResolution = nullptr;
  Settings::outputs().dynamicResolutionDefault = nullptr;
}

TEST_F(SettingsTest, LeavingTheScreenWithoutSavingDiscardsTheChanges) {
  SetSystemLanguage("C");
  SettingsUI* ui = MakeScreen();  // shown: loads the controls
  EXPECT_EQ(resolution.value, 0.8f);
  EXPECT_EQ(languageLabel.text, "English");
  resolution.value = 0.3f;
  ui->SelectNextLanguage(true);
  ui->gameObject().SetActive(false);
  ui->gameObject().SetActive(true);
  EXPECT_EQ(resolution.value, 0.8f);
  EXPECT_EQ(languageLabel.text, "English");
  EXPECT_FALSE(Prefs::HasKey("settings"));
}

// True steps back and false steps forward: from 0 back to 2, the last of three, then forward to 0
// again.
TEST_F(SettingsTest, TheLanguageStepperWrapsAround) {
  SettingsUI* ui = MakeScreen();
  ui->selectedLanguageIndex = 0;
  ui->SelectNextLanguage(true);
  EXPECT_EQ(ui->selectedLanguageIndex, 2);
  EXPECT_EQ(languageLabel.text, "Deutsch");
  ui->SelectNextLanguage(false);
  EXPECT_EQ(ui->selectedLanguageIndex, 0);
  EXPECT_EQ(languageLabel.text, "English");
}

// Volumes outside 0 to 1 are clamped first, so 2 gives 0 dB and -1 gives -80. NaN counts as
// silence instead of reaching the mixer.
TEST_F(SettingsTest, VolumeLevelsInDecibels) {
  const std::pair<float, float> cases[] = {{1, 0},   {0.5f, -40}, {0.25f, -60}, {0, -80},
                                           {-1, -80}, {2, 0},     {NAN, -80}};
  for (auto [volume, db] : cases) {
    SCOPED_TRACE(volume);
    EXPECT_EQ(Settings::VolumeLevel(volume), db);
  }
}

TEST_F(SettingsTest, SettingsApplyOnEveryStartWithoutTheScreen) {
  SetSystemLanguage("C");
  GameObject* go = GameObject::Create("settings instance", nullptr, false);
  auto* instance = go->AddComponent<SettingsInstance>();
  SettingsData published;
  published.languageUnits = {{"English", "en"}};
  instance->settingsData = &published;
  go->SetActive(true);
  // Activation alone publishes the language list; applying waits for the first frame.
  EXPECT_EQ(SettingsInstance::InstanceSettingsData, &published);
  EXPECT_EQ(renderScale, -1.0f);  // applied when first run, not at creation
  RunFrames(1);
  EXPECT_EQ(renderScale, 0.8f);
  EXPECT_EQ(mixer["MusicVolume"], 0.0f);
  EXPECT_EQ(mixer["SoundsVolume"], 0.0f);
}

TEST_F(SettingsTest, StoredTextsThatDoNotFitGiveDefaults) {
  SetSystemLanguage("de_DE.UTF-8");
  struct Case {
    const char* stored;
    float resolution;
    int language;  // after applying
  };
  // Text that can't be parsed gives the automatic language, here 2 for German, but a readable
  // record without selectedLanguage gives 0. Indexes outside the three languages, 7 and -2, also
  // end at 0.
  const Case cases[] = {
      {"not json", 0.8f, 2},                                   // defaults, automatic language
      {R"({"resolution":"big","musicVolume":0.5})", 0.8f, 0},  // wrong type keeps its default
      {R"({"resolution":0.6,"selectedLanguage":7})", 0.6f, 0},  // the list got shorter
      {R"({"resolution":-1,"selectedLanguage":-2})", -1.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Prefs::SetString("settings", c.stored);
    Settings::Reload();
    SettingsUI* ui = MakeScreen();
    // The slider shows the stored number as it is, even -1; the fallback to 0.8 happens when the
    // scale is applied.
    EXPECT_EQ(resolution.value, c.resolution);
    ui->ApplySettings();
    EXPECT_EQ(Settings::Data().selectedLanguage, c.language);
    EXPECT_EQ(renderScale, c.resolution > 0 ? c.resolution : 0.8f);  // never a zero-size view
    EXPECT_EQ(Prefs::GetString("settings"), c.stored);  // left for the player's next save
  }
  Localization::SetLanguage("en");
}

}  // namespace
}  // namespace sv
