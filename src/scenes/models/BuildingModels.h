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
// with +y up (the surface normal once placed) and its front toward -z, the side the icon
// camera looks at. Slot 1 is the glow slot (drawn unlit).
struct BuildingModel {
  ModelBuilder body{2};
  std::vector<BuildingModelPart> parts;

  BuildingModelPart& AddPart(const std::string& name, const Vector3& at,
                             const std::string& parent = {});

  // Colours every kind shares: bare metal, dark metal, lamp light.
  static constexpr Color32 kSteel{150, 156, 166};
  static constexpr Color32 kDarkSteel{70, 74, 84};
  static constexpr Color32 kLamp{255, 214, 120};
  static constexpr int kGlow = 1;
  // A low slab with a bevelled top: buildings stand on one, so they read as placed things
  // rather than terrain.
  static void Foundation(ModelBuilder& b, float width, float depth, Color32 c);
};

// The model of a building kind in the def's `Color`. Craft stations differ by name
// (workbench, assembler, smelter, refinery), so each reads as what it makes.
BuildingModel DescribeBuildingModel(const BuildingDef& def);

// Builds the model as a child "Model" of `parent` (on the parent's layer), with its parts as
// named children, and returns it. No colliders: the building's template adds those. Meshes
// are built once per kind, name and colour and shared by every copy. The model carries an
// IconView (BuildingIconTilt) so that the icon drawn from the template shows roof and front.
GameObject* BuildBuildingModel(const BuildingDef& def, Transform& parent);

// Looking down on the front corner, as the planet camera sees buildings.
Quaternion BuildingIconTilt();

}  // namespace sv
