#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/BuildingDef.h"
#include "content/ContentError.h"
#include "content/CutsceneDef.h"
#include "content/ItemDef.h"
#include "content/LootTableDef.h"
#include "content/PlanetDef.h"
#include "content/PlayerDef.h"
#include "content/QuestAction.h"
#include "content/QuestDef.h"
#include "content/RecipeDef.h"
#include "content/SpawnableDef.h"

namespace sv {

// Every configured value of the game (items, recipes, buildings, planets, spawn and loot
// tables, enemies, quests, the player), read once at start from assets/ and checked as a
// whole: references between files must resolve and numbers must lie in their ranges.
// Loading never throws; it hands back the list of problems, each naming file and field.
class ContentDatabase {
 public:
  // The content files, in the order they are read.
  static const std::vector<std::string>& FileNames();

  // The game's own content, read from the shipped assets on first use. Its problems, if
  // any, are in GameErrors(); the app refuses to start with them.
  static const ContentDatabase& Game();
  static const ContentErrors& GameErrors();

  // Reads the files from `assetDir`. Errors name them as "assets/<file>".
  ContentErrors Load(const std::filesystem::path& assetDir);
  // Same, from texts keyed by file name ("items.json" -> text); a file absent from the map
  // is reported as missing.
  ContentErrors LoadFromTexts(const std::map<std::string, std::string>& texts);

  const std::vector<ItemDef>& Items() const { return items_; }
  const std::vector<BuildingDef>& Buildings() const { return buildings_; }
  const std::vector<StationRecipesDef>& Stations() const { return stations_; }
  const CraftingDef& Crafting() const { return crafting_; }
  const std::vector<SpawnableDef>& Spawnables() const { return spawnables_; }
  const std::vector<LootTableDef>& LootTables() const { return lootTables_; }
  const std::vector<PlanetDef>& Planets() const { return planets_; }
  const SystemDef& System() const { return system_; }
  const std::vector<QuestBranchDef>& Branches() const { return branches_; }
  const PlayerDef& Player() const { return player_; }
  const CutsceneDef& Cutscene() const { return cutscene_; }

  const ItemDef* FindItemByName(std::string_view name) const;
  const ItemDef* FindItemById(std::string_view id) const;
  const BuildingDef* FindBuilding(std::string_view name) const;
  const SpawnableDef* FindSpawnable(std::string_view id) const;
  const LootTableDef* FindLootTable(std::string_view name) const;
  const PlanetDef* FindPlanet(std::string_view planetName) const;
  const QuestBranchDef* FindBranch(int id) const;
  const QuestBranchDef* MainBranch() const { return FindBranch(0); }

  // What a quest action name refers to, by the game's comparison (spaces removed, lower case):
  // "mine IronOre" -> {Mine, "IronOre"}. Nothing for a name that matches no action.
  std::optional<QuestAction> ResolveAction(std::string_view actionName) const;

  // Every localization key the content introduces: item and building names with their "_d"
  // descriptions, planet names, branch headers and quest texts.
  std::vector<std::string> LocalizationKeys() const;

  // Names of the sound cues content may name (the Sounds and LoopSounds enumerations).
  static const std::vector<std::string>& SoundNames();
  static const std::vector<std::string>& LoopSoundNames();

 private:
  friend class ContentParser;
  friend class ContentValidator;

  void Clear();
  void BuildActionIndex();

  std::vector<ItemDef> items_;
  std::vector<BuildingDef> buildings_;
  std::vector<StationRecipesDef> stations_;
  CraftingDef crafting_;
  std::vector<SpawnableDef> spawnables_;
  std::vector<LootTableDef> lootTables_;
  std::vector<PlanetDef> planets_;
  SystemDef system_;
  std::vector<QuestBranchDef> branches_;
  PlayerDef player_;
  CutsceneDef cutscene_;
  std::map<std::string, QuestAction> actions_;  // normalized action name -> action
  // Where each spawnable was read (file, path), for messages about it.
  std::vector<std::pair<std::string, std::string>> spawnableSources_;
};

}  // namespace sv
