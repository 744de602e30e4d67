/*
 * Turns content records into model builders. A spawnable's model name is looked up in a table of
 * functions that share one signature, while an item falls through three choices: a model for its
 * icon, a chunk of an ore deposit that yields it, and lastly a gem. The builder comes back by
 * value, so a caller can still add to it before making a mesh.
 */
#include "scenes/models/SpawnableModels.h"

#include <map>

#include "content/ContentDatabase.h"
#include "platform/log/Log.h"
#include "scenes/models/EnemyModels.h"
#include "scenes/models/ItemModels.h"
#include "scenes/models/OreModels.h"
#include "scenes/models/PlantModels.h"
#include "scenes/models/PropModels.h"

namespace sv {
namespace {

using Builder = ModelBuilder (*)(const ModelColours&);

const std::map<std::string, Builder>& Builders() {
  // Filled on the first call and shared by Has and Build afterwards. Keys match exactly, including
  // case.
  static const std::map<std::string, Builder> builders = {
      {"boulder", [](const ModelColours& c) { return OreModels::Boulder(c); }},
      {"vein", [](const ModelColours& c) { return OreModels::Vein(c); }},
      {"shard", [](const ModelColours& c) { return OreModels::Shard(c); }},
      {"geode", [](const ModelColours& c) { return OreModels::Geode(c); }},
      {"crystal", [](const ModelColours& c) { return OreModels::Crystal(c); }},
      {"crate", &PropModels::Crate},
      {"tree", &PlantModels::Tree},
      {"cactus", &PlantModels::Cactus},
      {"spire", &PropModels::Spire},
      {"vent", &PropModels::Vent},
      {"wreck", &PropModels::Wreck},
      {"relay", &PropModels::Relay},
      {"obelisk", &PropModels::Obelisk},
      {"worm", &EnemyModels::Worm},
      {"sphere", &EnemyModels::Sphere},
  };
  return builders;
}

}  // namespace

bool SpawnableModels::Has(const std::string& model) { return Builders().count(model) != 0; }

ModelBuilder SpawnableModels::Build(const SpawnableDef& def) {
  // Converted before the lookup so that the fallback boulder wears them too.
  const ModelColours colours{ColorFromHex(def.Color), ColorFromHex(def.AccentColor)};
  auto it = Builders().find(def.Model);
  if (it == Builders().end()) {
    Log::Warning("No model named '" + def.Model + "' for spawnable " + def.ID + ", using a boulder");
    return OreModels::Boulder(colours);
  }
  return it->second(colours);
}

// An icon model wins even for an ore's item. A chunk takes the item's colour as primary and the
// deposit's main colour as accent.
ModelBuilder SpawnableModels::BuildItem(const ItemDef& item, const ContentDatabase& content) {
  const Color32 colour = ColorFromHex(item.Color);
  if (ItemModels::Has(item.Image)) return ItemModels::Build(item.Image, colour);
  // An ore's item looks like a piece of the first deposit that yields it.
  for (const SpawnableDef& s : content.Spawnables())
    if (s.Kind == SpawnableKind::Ore && s.itemToCollect && s.itemToCollect->Data == item.Name)
      return ItemModels::Tilted(OreModels::Chunk(s.Model, {colour, ColorFromHex(s.Color)}));
  return ItemModels::Tilted(ItemModels::Gem(colour));
}

}  // namespace sv
