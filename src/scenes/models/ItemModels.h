#pragma once

#include <string>

#include "scenes/models/Primitives.h"

namespace sv {

// Small models of crafted items, for their icons. Each is built lying at a three-quarter
// view from above (the icon camera looks straight along +z), centred on its origin, in the
// item's colour with neutral metal and trim. Ores are not here: an ore's icon is the chunk
// of the deposit it comes from (OreModels::Chunk). Slot 1 is the glow slot.
class ItemModels {
 public:
  // The turn every item model is seen at: a quarter turn about up, tipped toward the camera.
  static Quaternion IconTilt();

  // The model drawn for an icon name (the item's `Image`), or false when there is none.
  static bool Has(const std::string& image);
  static ModelBuilder Build(const std::string& image, Color32 colour);

  static ModelBuilder Plate(Color32 colour);
  static ModelBuilder WireSpool(Color32 colour);
  static ModelBuilder Ingots(Color32 colour);
  static ModelBuilder HexBars(Color32 colour);
  static ModelBuilder Circuit(Color32 colour);
  static ModelBuilder FuelCell(Color32 colour);
  static ModelBuilder MedKit(Color32 colour);
  static ModelBuilder Injector(Color32 colour);
  static ModelBuilder Lens(Color32 colour);
  static ModelBuilder Core(Color32 colour);
  // Anything else: a cut gem in the item's colour.
  static ModelBuilder Gem(Color32 colour);

  // Tilts `model` to the icon view.
  static ModelBuilder Tilted(const ModelBuilder& model);
};

}  // namespace sv
