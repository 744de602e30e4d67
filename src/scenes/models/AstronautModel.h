#pragma once

#include <memory>
#include <vector>

#include "platform/math/Math.h"

namespace sv {

class GameObject;
class Material;
class Mesh;
class MeshRenderer;
class Transform;

// The astronaut: a low-poly figure about 1.9 units tall, standing on its origin and facing +z,
// jointed for animation: the body object (torso and backpack) holds a child per limb and one
// for the head, each turning about its joint (hip, shoulder, neck).
// Three submeshes, one per material slot:
//   slot 0  the fixed parts (helmet shell, backpack, boots, gloves), coloured by vertices;
//   slot 1  the suit (body colour), white vertices so the slot's material gives the colour;
//   slot 2  the visor (mask colour), likewise.
// The menu's skin screen and the gameplay player both wear it.
class AstronautModel {
 public:
  static constexpr int kFixedSlot = 0;
  static constexpr int kBodySlot = 1;
  static constexpr int kVisorSlot = 2;
  static constexpr float kHeight = 1.95f;
  // The jointed parts, children of the body object by these names.
  static constexpr const char* kLeftLeg = "LeftLeg";
  static constexpr const char* kRightLeg = "RightLeg";
  static constexpr const char* kLeftArm = "LeftArm";
  static constexpr const char* kRightArm = "RightArm";
  static constexpr const char* kHead = "Head";

  // The whole figure in one mesh, built once (icons, pictures); a created astronaut draws
  // its parts instead.
  static std::shared_ptr<Mesh> SharedMesh();
  // A fresh lit material for the body or visor slot.
  static std::shared_ptr<Material> ColorMaterial(const Color& color);

  // The body object under `parent` with its parts, the three slots filled (white suit,
  // orange visor until a skin says otherwise). Returns the body's renderer; the parts wear
  // whatever materials it is given.
  static MeshRenderer* Create(Transform* parent, const char* name = "Astronaut");
};

}  // namespace sv
