/*
 * Runs the static Localization class against a temporary folder of small JSON tables, then checks
 * placeholder formatting, the reading of the system language and the shipped tables. The fixture
 * writes the folder, loads it while capturing the log and selects English, so its tests start from
 * the same language. Tables and current language are shared by the whole process, which is why the
 * fixture loads the default folder again on teardown. The tests after those do without the fixture
 * and restore or load what they need themselves.
 */
#include "platform/loc/Localization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/TempFolder.h"

namespace sv {
namespace {

namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the file is complete before Load
// reads it. Binary mode keeps the bytes as given.
void Write(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // French is left out of this list on purpose of the name check: a table without an entry here
    // goes by its ID.
    Write(
        dir / "languages.json",
        R"([{"Name":"English","ID":"en"},{"Name":"Русский","ID":"ru"},{"Name":"Deutsch","ID":"de"}])");
    Write(dir / "en.json", R"({"ok":"OK","hello":"Hello, {0}!","only_en":"English only"})");
    Write(dir / "ru.json", R"({"ok":"ОК","hello":"Привет, {0}!"})");
    Write(dir / "de.json", R"({"ok": "OK",)");  // broken
    Write(dir / "fr.json", R"({"ok":"D'accord","bad":5})");
    Write(dir / "notes.txt", "not a table");
    // The capture has to exist before Load runs, and the lines are copied out because it ends with
    // SetUp.
    LogCapture log;
    loaded = Localization::Load(dir.Path());
    loadLog = log.Lines();
    Localization::SetLanguage("en");
  }
  void TearDown() override { Localization::Load(Localization::DefaultFolder()); }

  test::TempFolder dir;
  int loaded = 0;
  std::vector<std::string> loadLog;
};

TEST_F(LocalizationTest, LoadsReadableTablesAndNamesTheBrokenOne) {
  // The three are en, ru and fr. The broken de.json, the language list and the text file do not
  // count.
  EXPECT_EQ(loaded, 3);
  EXPECT_EQ(Localization::AvailableLanguages(), (std::vector<std::string>{"en", "ru", "fr"}));
  ASSERT_EQ(loadLog.size(), 2u);
  int brokenLines = 0;
  // Each comparison adds 0 or 1, so the sum is the number of log lines that name the broken file.
  for (const auto& line : loadLog)
    brokenLines += line.find((dir / "de.json").string()) != std::string::npos;
  EXPECT_EQ(brokenLines, 1);
  EXPECT_EQ(Localization::LanguageName("ru"), "Русский");
  EXPECT_EQ(Localization::LanguageName("fr"), "fr");
  EXPECT_FALSE(Localization::SetLanguage("de"));
}

TEST_F(LocalizationTest, LooksUpFallsBackToEnglishAndShowsMissingKeys) {
  // The ID is matched without regard to case and reported in its lower-case form.
  ASSERT_TRUE(Localization::SetLanguage("RU"));
  EXPECT_EQ(Localization::CurrentLanguage(), "ru");
  LogCapture log;
  // The Russian text is spelled with Cyrillic letters, so it differs from the English "OK"
  // although both look alike.
  EXPECT_EQ(Localization::Get("ok"), "ОК");
  EXPECT_EQ(Localization::Get("only_en"), "English only");
  // Asking twice shows that a fallback or a missing key is logged once per key, not once per call.
  EXPECT_EQ(Localization::Get("only_en"), "English only");
  EXPECT_EQ(Localization::Get("nope"), "nope");
  EXPECT_EQ(Localization::Get("nope"), "nope");
  EXPECT_EQ(log.Count("only_en"), 1);
  EXPECT_EQ(log.Count("Missing localization key: nope"), 1);
  EXPECT_TRUE(log.Has("Missing localization key: nope"));
  EXPECT_TRUE(Localization::HasKey("only_en"));
  EXPECT_FALSE(Localization::HasKey("nope"));

  ASSERT_TRUE(Localization::SetLanguage("fr"));
  EXPECT_EQ(Localization::Get("bad"), "bad");  // not text in the table
}

TEST_F(LocalizationTest, LanguageChangedIsRaisedOnRealChangesOnly) {
  std::vector<std::string> seen;
  // The handler looks up a text while the event runs, which proves that the new language is
  // already in force by then.
  const int token = Localization::LanguageChanged.Subscribe(
      [&](const std::string& id) { seen.push_back(id + ":" + Localization::Get("ok")); });
  Localization::SetLanguage("ru");
  Localization::SetLanguage("ru");
  EXPECT_FALSE(Localization::SetLanguage("xx"));
  Localization::SetLanguage("en");
  // The handler holds a reference to the local list, so it must be gone before the test returns.
  Localization::LanguageChanged.Unsubscribe(token);
  EXPECT_EQ(seen, (std::vector<std::string>{"ru:ОК", "en:OK"}));
  EXPECT_EQ(Localization::CurrentLanguage(), "en");
}

TEST(LocalizationFormatTest, ReplacesNumberedPlaceholders) {
  EXPECT_EQ(Localization::Format("new world ({0})", 3), "new world (3)");
  EXPECT_EQ(Localization::Format("{1}-{0}-{1}", "a", std::string("b")), "b-a-b");
  EXPECT_EQ(Localization::Format("{0}:{1:D2}", 10, 5), "10:05");
  // The sign is not counted in the width: -7 becomes three digits, 007, behind the minus.
  EXPECT_EQ(Localization::Format("{0:D3}", -7), "-007");
  EXPECT_EQ(Localization::Format("{0} m", 2.5f), "2.5 m");
  EXPECT_EQ(Localization::Format("{{0}} {0}", "x"), "{0} x");
  // An index past the arguments, a name and an unclosed brace are all copied through unchanged.
  EXPECT_EQ(Localization::Format("{0} {2} {x} {0 {", "a", "b"), "a {2} {x} {0 {");
  // An unknown format leaves the placeholder as it is, while a digit count on text is ignored.
  EXPECT_EQ(Localization::Format("{0:X} {0:D2}", "ab"), "{0:X} ab");
  EXPECT_EQ(Localization::Format("no placeholders"), "no placeholders");
}

TEST(LocalizationSystemTest, LanguageComesFromTheLocaleEnvironment) {
  struct Case {
    const char* locale;
    const char* id;
  } cases[] = {
      {"ru_RU.UTF-8", "ru"}, {"de_DE@euro", "de"}, {"es", "es"}, {"EN_us", "en"}, {"C", ""},
      {"C.UTF-8", ""},       {"POSIX", ""},        {"", ""}};
  // The part before "_", "." or "@" is taken in lower case, and C and POSIX name no language.
  for (const Case& c : cases)
    EXPECT_EQ(Localization::LanguageFromLocaleName(c.locale), c.id) << c.locale;

  // The optional keeps an unset variable apart from one set to empty text, so each can be put back
  // exactly.
  std::map<std::string, std::optional<std::string>> saved;
  for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"})
    saved[v] = std::getenv(v) ? std::optional<std::string>(std::getenv(v)) : std::nullopt;
  // The order of precedence is LC_ALL, LC_MESSAGES, LANG, so LANG decides only once the other two
  // are removed.
  setenv("LANG", "de_DE.UTF-8", 1);
  setenv("LC_MESSAGES", "ru_RU.UTF-8", 1);
  setenv("LC_ALL", "", 1);  // set but empty counts as unset
  EXPECT_EQ(Localization::SystemLanguage(), "ru");
  setenv("LC_ALL", "es_ES.UTF-8", 1);
  EXPECT_EQ(Localization::SystemLanguage(), "es");
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  EXPECT_EQ(Localization::SystemLanguage(), "de");
  for (auto& [name, value] : saved)
    value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
}

// The shipped tables: every one loads cleanly and carries every English key, so a text
// added in English only is caught here rather than by a player seeing English.
TEST(LocalizationAssetsTest, ShippedTablesAreCompleteAndValid) {
  LogCapture log;
  Localization::Load(Localization::DefaultFolder());
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  const auto languages = Localization::AvailableLanguages();
  for (const char* id : {"en", "ru", "de", "es"})
    EXPECT_NE(std::find(languages.begin(), languages.end(), id), languages.end()) << id;

  Json english;
  ASSERT_TRUE(json::TryParse(
      Files::ReadAllText(Localization::DefaultFolder() / "en.json").value_or(""), english));
  // The files are parsed directly, because Get would fall back to English and hide a missing key.
  for (const std::string& id : languages) {
    Json table;
    ASSERT_TRUE(json::TryParse(
        Files::ReadAllText(Localization::DefaultFolder() / (id + ".json")).value_or(""), table));
    for (const auto& [key, text] : english.items())
      EXPECT_TRUE(table.contains(key)) << id << ".json lacks " << key;
  }
}

}  // namespace
}  // namespace sv
