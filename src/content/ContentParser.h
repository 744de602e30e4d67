#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "content/ContentError.h"

namespace sv {

class ContentDatabase;

// Turns the JSON of each content file into records, checking each field's type and range.
// References between files are left to ContentValidator.
class ContentParser {
 public:
  using Json = nlohmann::ordered_json;

  ContentParser(ContentDatabase& db, ContentErrors& errors) : db_(db), errors_(errors) {}

  void Items(const Json& root, const std::string& file);
  void Recipes(const Json& root, const std::string& file);
  void Buildings(const Json& root, const std::string& file);
  void Spawns(const Json& root, const std::string& file);
  void Enemies(const Json& root, const std::string& file);
  void Loot(const Json& root, const std::string& file);
  void Planets(const Json& root, const std::string& file);
  void Quests(const Json& root, const std::string& file);
  void Player(const Json& root, const std::string& file);
  void Cutscene(const Json& root, const std::string& file);

 private:
  ContentDatabase& db_;
  ContentErrors& errors_;
};

}  // namespace sv
