/*
 * Gives each persistence test a temporary data folder, prefs file and text table of its own, and
 * empties the class-wide persistence state both before and after it. SetUp redirects storage
 * first, then loads the texts, then clears the static state and reloads the settings; TearDown
 * reverses this once the scene objects are gone. Tests drive the UI through in-memory controls and
 * read what the player would be told from a recorded list.
 */
#pragma once

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/Messages.h"
#include "persistence/SaveSystem.h"
#include "persistence/Settings.h"
#include "persistence/UiBindings.h"
#include "persistence/WorldSelector.h"
#include "platform/loc/Localization.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/TempFolder.h"
#include "support/EngineTest.h"

namespace sv::test {

// Creates missing parent folders, so a test can name any path. Binary mode keeps the bytes as
// given, and the temporary stream closes with the statement, so the file is complete on return.
inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}
// An unreadable file gives "<missing>", which a comparison can tell from an empty file, read as
// "".
inline std::string ReadFile(const std::filesystem::path& p) {
  return Files::ReadAllText(p).value_or("<missing>");
}

struct FakeField : ITextField {
  std::string text;
  bool interactable = true;
  std::string GetText() const override { return text; }
  void SetText(const std::string& t) override { text = t; }
  void SetInteractable(bool on) override { interactable = on; }
  bool marked = false;
  void SetMarked(bool on) override { marked = on; }
};

struct FakeSlider : ISlider {
  // Starts at -1, so a slider nobody has set differs from one set to 0.
  float value = -1.0f;
  float GetValue() const override { return value; }
  void SetValue(float v) override { value = v; }
};

// A private data folder, stored settings and localization table per test, every class-wide
// persistence state cleared, and toasts recorded instead of shown.
class PersistenceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DataFolder::SetOverride(dir / "data");
    Prefs::UseFile(dir / "config" / "prefs.json");
    // The line with "new world ({0})" needs the J delimiter, because its )" would end a plain raw
    // string early.
    WriteFile(dir / "loc" / "en.json",
              R"({"wrldnmerr":"Name the world","seederr":"Seed must be a number","seedbig":"The seed is too large",)"
              R"("wrlddmg":"Damaged world","savdmg":"Save damaged","savrstd":"Save restored",)"
              R"J("ws_default_name":"new world","ws_default_name_n":"new world ({0})"})J");
    WriteFile(dir / "loc" / "ru.json",
              R"J({"wrldnmerr":"Назовите мир","ws_default_name_n":"новый мир ({0})"})J");
    Localization::Load(dir / "loc");
    Localization::SetLanguage("en");
    Messages::SetToastHandler(
        [this](const std::string& text, float seconds) { toasts.push_back({text, seconds}); });
    WorldSelector::hooks() = {};
    WorldSelector::SelectedWorld.reset();
    WorldSelector::Instance = nullptr;
    SaveSystem::Instance = nullptr;
    SaveSystem::hooks() = {};
    SaveSystem::buildings.clear();
    Settings::outputs() = {};
    Settings::Reload();
  }
  void TearDown() override {
    EngineTest::TearDown();  // destroys the scene objects before the class-wide state goes
    // The handler captures this fixture, so it must be gone before the fixture is destroyed.
    Messages::SetToastHandler({});
    WorldSelector::hooks() = {};
    WorldSelector::SelectedWorld.reset();
    WorldSelector::Instance = nullptr;
    SaveSystem::Instance = nullptr;
    SaveSystem::hooks() = {};
    SaveSystem::buildings.clear();
    Settings::outputs() = {};
    Settings::Reload();
    DataFolder::SetOverride({});
    Prefs::UseFile({});
    Localization::Load(Localization::DefaultFolder());
  }

  std::filesystem::path Worlds() const { return dir / "data" / "worlds"; }
  // A world folder written by hand, as another version or a user might leave it.
  std::filesystem::path MakeFolder(const std::string& name, const std::string* config) {
    auto folder = Worlds() / name;
    std::filesystem::create_directories(folder);
    // A null config leaves the folder without a config.txt, while an empty string writes an empty
    // one.
    if (config) WriteFile(folder / "config.txt", *config);
    return folder;
  }

  TempFolder dir;
  std::vector<std::pair<std::string, float>> toasts;
};

}  // namespace sv::test
