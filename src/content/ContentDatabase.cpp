/*
 * Reads the content files into typed lists and answers lookups on them. Load turns files into
 * texts for LoadFromTexts, which has ContentParser fill the lists, joins recipes to their
 * stations, builds the action index and, if each file could be read, runs ContentValidator. The
 * Find methods return pointers into the lists, so loading again makes those pointers invalid. Game
 * and GameErrors share one instance that is loaded on first use.
 */
#include "content/ContentDatabase.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "content/ContentParser.h"
#include "content/ContentValidator.h"
#include "core/Sounds.h"
#include "platform/storage/AssetFolder.h"

namespace sv {
namespace {

// Scans from the front: the first of several equal names wins, and no match gives null.
template <typename T, typename Key>
const T* FindBy(const std::vector<T>& list, std::string_view value, Key key) {
  for (const T& e : list)
    if (key(e) == value) return &e;
  return nullptr;
}

}  // namespace

const std::vector<std::string>& ContentDatabase::FileNames() {
  static const std::vector<std::string> names = {"items.json",   "loot.json",   "spawns.json",
                                                 "enemies.json", "buildings.json", "recipes.json",
                                                 "planets.json", "quests.json", "player.json",
                                                 "cutscene.json"};
  return names;
}

const std::vector<std::string>& ContentDatabase::SoundNames() {
  static const std::vector<std::string> names(kSoundNames.begin(), kSoundNames.end());
  return names;
}

const std::vector<std::string>& ContentDatabase::LoopSoundNames() {
  static const std::vector<std::string> names(kLoopSoundNames.begin(), kLoopSoundNames.end());
  return names;
}

// Assigning a fresh object also empties the action index and the spawnable sources, so nothing of
// an earlier load is left behind.
void ContentDatabase::Clear() { *this = ContentDatabase(); }

ContentErrors ContentDatabase::Load(const std::filesystem::path& assetDir) {
  std::map<std::string, std::string> texts;
  for (const std::string& name : FileNames()) {
    std::ifstream in(assetDir / name, std::ios::binary);
    // The file is only left out of the map here; LoadFromTexts then reports it as one that cannot
    // be read.
    if (!in) continue;
    std::ostringstream s;
    s << in.rdbuf();
    texts[name] = s.str();
  }
  return LoadFromTexts(texts);
}

ContentErrors ContentDatabase::LoadFromTexts(const std::map<std::string, std::string>& texts) {
  Clear();
  ContentErrors errors;
  ContentParser parser(*this, errors);
  bool allRead = true;
  for (const std::string& name : FileNames()) {
    const std::string shown = "assets/" + name;
    auto it = texts.find(name);
    if (it == texts.end()) {
      errors.push_back({shown, "", "cannot be read"});
      allRead = false;
      continue;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which is tested next.
    nlohmann::ordered_json root = nlohmann::ordered_json::parse(it->second, nullptr, false);
    if (root.is_discarded()) {
      errors.push_back({shown, "", "is not valid JSON"});
      allRead = false;
      continue;
    }
    if (!root.is_object()) {
      errors.push_back({shown, "", "expected a JSON object at the top"});
      allRead = false;
      continue;
    }
    if (name == "items.json") parser.Items(root, shown);
    else if (name == "loot.json") parser.Loot(root, shown);
    else if (name == "spawns.json") parser.Spawns(root, shown);
    else if (name == "enemies.json") parser.Enemies(root, shown);
    else if (name == "buildings.json") parser.Buildings(root, shown);
    else if (name == "recipes.json") parser.Recipes(root, shown);
    else if (name == "planets.json") parser.Planets(root, shown);
    else if (name == "quests.json") parser.Quests(root, shown);
    else if (name == "player.json") parser.Player(root, shown);
    else if (name == "cutscene.json") parser.Cutscene(root, shown);
  }
  // Runs after the loop because it needs both buildings.json and recipes.json. Only a CraftStation
  // takes recipes, and if two stations name the same building, the later list replaces the earlier
  // one.
  for (const StationRecipesDef& station : stations_) {
    for (BuildingDef& b : buildings_)
      if (b.Name == station.Building && b.Kind == BuildingKind::CraftStation) b.itemsToCraft = station.itemsToCraft;
  }
  BuildActionIndex();
  // References into a file that could not be read would all fail; one line about the file says it.
  if (allRead) ContentValidator(*this, errors).Run();
  return errors;
}

// Stores each action under its normalized name, so "mine IronOre" is kept as "mineironore".
// ResolveAction has to normalize in the same way or it would find nothing.
void ContentDatabase::BuildActionIndex() {
  actions_.clear();
  auto add = [&](QuestActionKind kind, const std::string& subject) {
    // emplace keeps an entry that is already there, so when two names normalize alike, the one
    // added first wins.
    actions_.emplace(NormalizeActionName(std::string(ActionPrefix(kind)) + subject), QuestAction{kind, subject});
  };
  add(QuestActionKind::OnOrbit, "");
  for (const ItemDef& i : items_) {
    add(QuestActionKind::Mine, i.Name);
    add(QuestActionKind::Craft, i.Name);
  }
  for (const BuildingDef& b : buildings_) {
    add(QuestActionKind::Build, b.Name);
    // A ship is entered as well as built, so its name yields two actions.
    if (b.Kind == BuildingKind::Ship) add(QuestActionKind::Enter, b.Name);
  }
  for (const PlanetDef& p : planets_) add(QuestActionKind::On, p.planetName);
  for (const SpawnableDef& s : spawnables_) add(QuestActionKind::Locate, s.ID);
}

std::optional<QuestAction> ContentDatabase::ResolveAction(std::string_view actionName) const {
  auto it = actions_.find(NormalizeActionName(actionName));
  if (it == actions_.end()) return std::nullopt;
  return it->second;
}

const ItemDef* ContentDatabase::FindItemByName(std::string_view name) const {
  return FindBy(items_, name, [](const ItemDef& i) -> const std::string& { return i.Name; });
}
const ItemDef* ContentDatabase::FindItemById(std::string_view id) const {
  return FindBy(items_, id, [](const ItemDef& i) -> const std::string& { return i.id; });
}
const BuildingDef* ContentDatabase::FindBuilding(std::string_view name) const {
  return FindBy(buildings_, name, [](const BuildingDef& b) -> const std::string& { return b.Name; });
}
const SpawnableDef* ContentDatabase::FindSpawnable(std::string_view id) const {
  return FindBy(spawnables_, id, [](const SpawnableDef& s) -> const std::string& { return s.ID; });
}
const LootTableDef* ContentDatabase::FindLootTable(std::string_view name) const {
  return FindBy(lootTables_, name, [](const LootTableDef& t) -> const std::string& { return t.Name; });
}
const PlanetDef* ContentDatabase::FindPlanet(std::string_view planetName) const {
  return FindBy(planets_, planetName, [](const PlanetDef& p) -> const std::string& { return p.planetName; });
}
// Matches the ID field, not the position in the list.
const QuestBranchDef* ContentDatabase::FindBranch(int id) const {
  for (const QuestBranchDef& b : branches_)
    if (b.ID == id) return &b;
  return nullptr;
}

// Keys come out in list order and are not made unique: a name used twice appears twice.
std::vector<std::string> ContentDatabase::LocalizationKeys() const {
  std::vector<std::string> keys;
  for (const ItemDef& i : items_) {
    keys.push_back(i.Name);
    keys.push_back(i.Name + "_d");
  }
  for (const BuildingDef& b : buildings_) {
    keys.push_back(b.Name);
    keys.push_back(b.Name + "_d");
  }
  for (const PlanetDef& p : planets_) keys.push_back(p.planetName);
  for (const QuestBranchDef& b : branches_) {
    keys.push_back(b.Header);
    for (size_t i = 0; i < b.questData.size(); ++i) keys.push_back(b.LocalizationID(i));
  }
  return keys;
}


namespace {
struct GameContent {
  ContentDatabase db;
  ContentErrors errors;
  // The errors are assigned in the body, when both members already exist.
  GameContent() { errors = db.Load(AssetFolder::Path()); }
};
// The first caller triggers the load, and C++ makes other threads wait until the static is built,
// so both accessors see the result of one load.
GameContent& Shipped() {
  static GameContent content;
  return content;
}
}  // namespace

const ContentDatabase& ContentDatabase::Game() { return Shipped().db; }
const ContentErrors& ContentDatabase::GameErrors() { return Shipped().errors; }

}  // namespace sv
