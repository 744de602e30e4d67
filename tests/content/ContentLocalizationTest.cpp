#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

#include "content/ContentDatabase.h"

namespace sv {
namespace {

using Json = nlohmann::ordered_json;

Json ReadTable(const std::string& lang) {
  std::ifstream in(std::string(SV_ASSET_DIR) + "/localization/" + lang + ".json");
  return Json::parse(in, nullptr, false);
}

std::set<std::string> Placeholders(const std::string& text) {
  std::set<std::string> out;
  for (size_t i = text.find('{'); i != std::string::npos; i = text.find('{', i + 1)) {
    size_t end = text.find('}', i);
    if (end != std::string::npos) out.insert(text.substr(i, end - i + 1));
  }
  return out;
}

const char* const kLanguages[] = {"en", "ru", "de", "es"};

TEST(ContentLocalization, EveryContentKeyExistsInEveryLanguage) {
  ContentDatabase db;
  ASSERT_TRUE(db.Load(SV_ASSET_DIR).empty());
  std::vector<std::string> keys = db.LocalizationKeys();
  ASSERT_FALSE(keys.empty());
  for (const char* lang : kLanguages) {
    Json table = ReadTable(lang);
    ASSERT_TRUE(table.is_object()) << lang << ".json is not a JSON object";
    for (const std::string& key : keys) {
      auto it = table.find(key);
      if (it == table.end()) {
        ADD_FAILURE() << lang << ".json has no \"" << key << "\"";
        continue;
      }
      EXPECT_TRUE(it->is_string() && !it->get<std::string>().empty()) << lang << ".json: \"" << key << "\" is empty";
    }
  }
}

TEST(ContentLocalization, QuestTextsCarryTheirCounts) {
  // Task texts show progress as {0} of {1}; a translation that drops or adds a placeholder
  // shows a wrong or missing number in that language only.
  ContentDatabase db;
  ASSERT_TRUE(db.Load(SV_ASSET_DIR).empty());
  Json en = ReadTable("en");
  for (const char* lang : kLanguages) {
    Json table = ReadTable(lang);
    for (const QuestBranchDef& b : db.Branches()) {
      for (size_t i = 0; i < b.questData.size(); ++i) {
        std::string key = b.LocalizationID(i);
        if (!table.contains(key) || !en.contains(key)) continue;  // reported by the test above
        std::set<std::string> got = Placeholders(table[key].get<std::string>());
        if (b.questData[i].questType == QuestType::Task) {
          EXPECT_EQ(got, (std::set<std::string>{"{0}", "{1}"})) << lang << ": " << key;
        } else {
          EXPECT_EQ(got, Placeholders(en[key].get<std::string>())) << lang << ": " << key;
        }
      }
    }
  }
}

TEST(ContentLocalization, RussianTextsAreCyrillic) {
  // Guards against an English text pasted into the Russian table: every item and building
  // name there must hold Cyrillic letters (UTF-8 lead bytes 0xD0 or 0xD1).
  ContentDatabase db;
  ASSERT_TRUE(db.Load(SV_ASSET_DIR).empty());
  Json ru = ReadTable("ru");
  auto cyrillic = [](const std::string& s) {
    for (unsigned char c : s)
      if (c == 0xD0 || c == 0xD1) return true;
    return false;
  };
  for (const ItemDef& i : db.Items())
    EXPECT_TRUE(ru.contains(i.Name) && cyrillic(ru[i.Name].get<std::string>())) << i.Name;
  for (const BuildingDef& b : db.Buildings())
    EXPECT_TRUE(ru.contains(b.Name) && cyrillic(ru[b.Name].get<std::string>())) << b.Name;
}

}  // namespace
}  // namespace sv
