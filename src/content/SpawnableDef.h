#pragma once

#include <optional>
#include <string>

#include "content/ItemDef.h"

namespace sv {

enum class SpawnableKind { Ore, LootBox, Prop, Landmark, Worm, RedSphere };

// One object template that planets place (a Spawnable and what it carries). Ores, loot
// boxes, props and landmarks come from spawns.json, the enemies from enemies.json.
struct SpawnableDef {
  std::string ID;  // template name and Spawnable.ID; "locate" + ID is its quest action
  SpawnableKind Kind = SpawnableKind::Prop;
  std::string Model;
  std::string Color;
  std::string AccentColor;
  float SpawnOffset = 0;

  // Resource / OreResource (ores and both enemies).
  float maxHealth = 0;
  std::optional<ItemStackDef> itemToCollect;
  std::string breakSound;    // a Sounds name
  std::string collectSound;  // a LoopSounds name (ores)

  // LootBox.
  std::string LootTable;

  // Worm.
  int parts = 0;
  float speed = 5;
  float turnSpeed = 5;
  float distanceBetweenParts = 1;

  // RedSphere.
  float agentSpeed = 0;
  float angryRadius = 6;

  bool FromEnemiesFile() const { return Kind == SpawnableKind::Worm || Kind == SpawnableKind::RedSphere; }
};

const char* ToString(SpawnableKind kind);

}  // namespace sv
