#pragma once

#include <string>
#include <vector>

#include "content/BuildingDef.h"
#include "platform/math/Math.h"
#include "scenes/models/Primitives.h"

namespace sv {

class GameObject;
class Transform;

// One piece of a building model that behaviour code moves on its own (a panel that tilts, a
// drill head that turns), or an empty point it looks up (where a label or a flame goes).
struct BuildingModelPart {
  std::string name;
  std::string parent;  // empty: the model's root ("Model")
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  ModelBuilder mesh{2};  // no triangles: an empty point
};

// The model of a building kind: a static body and its movable parts, standing on the origin
// with +y up (the surface normal once placed) and facing +z. Slot 1 is the glow slot.
struct BuildingModel {
  ModelBuilder body{2};
  std::vector<BuildingModelPart> parts;
};

// Builds the visual model of a building kind in the def's `Color`. Craft stations differ by
// name (workbench, assembler, smelter, refinery), so each reads as what it makes.
BuildingModel DescribeBuildingModel(const BuildingDef& def);

// Builds the model as a child "Model" of `parent` (on the parent's layer), with its parts as
// named children, and returns it. No colliders: the building's template adds those. Meshes
// are built once per kind, name and colour and shared by every copy.
GameObject* BuildBuildingModel(const BuildingDef& def, Transform& parent);

}  // namespace sv
