#pragma once

#include <string>

#include "content/ContentError.h"

namespace sv {

class ContentDatabase;
struct ItemStackDef;

// The checks that span records and files: every name that one record gives another must
// exist, names must stay unique where the game looks them up, and the few rules that make
// the content playable (a battery that can hold a recipe's energy, a spawn point in the sun,
// a navigation target that is always placed) hold.
class ContentValidator {
 public:
  ContentValidator(const ContentDatabase& db, ContentErrors& errors) : db_(db), errors_(errors) {}
  void Run();

 private:
  void Items();
  void Buildings();
  void Recipes();
  void Spawnables();
  void Loot();
  void Planets();
  void Quests();
  void Player();
  void ActionNames();
  void Cutscene();

  void Error(const std::string& file, const std::string& field, const std::string& message);
  void CheckItem(const std::string& file, const std::string& field, const std::string& name);
  void CheckStack(const std::string& file, const std::string& path, const ItemStackDef& stack);

  const ContentDatabase& db_;
  ContentErrors& errors_;
};

}  // namespace sv
