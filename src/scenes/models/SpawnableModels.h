#pragma once

#include <string>

#include "scenes/models/Primitives.h"

namespace sv {

class ContentDatabase;
struct ItemDef;
struct SpawnableDef;

// Picks the model of a content record: a spawnable by its `Model` name and colours, an item
// by its icon (`Image`) name, or, for an ore's item, the chunk of the deposit it is mined
// from. Every model keeps to at most kMaxTriangles.
class SpawnableModels {
 public:
  static constexpr int kMaxTriangles = 300;

  static bool Has(const std::string& model);
  // An unknown `Model` name gets a boulder in the spawnable's colours and a warning.
  static ModelBuilder Build(const SpawnableDef& def);
  static ModelBuilder BuildItem(const ItemDef& item, const ContentDatabase& content);
};

}  // namespace sv
