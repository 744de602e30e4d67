/*
 * Gives each spawnable kind its printable name; a value outside the enumerators leaves the switch
 * and yields a question mark.
 */
#include "content/SpawnableDef.h"

namespace sv {

const char* ToString(SpawnableKind kind) {
  switch (kind) {
    case SpawnableKind::Ore: return "Ore";
    case SpawnableKind::LootBox: return "LootBox";
    case SpawnableKind::Prop: return "Prop";
    case SpawnableKind::Landmark: return "Landmark";
    case SpawnableKind::Worm: return "Worm";
    case SpawnableKind::RedSphere: return "RedSphere";
  }
  return "?";
}

}  // namespace sv
