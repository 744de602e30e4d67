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

// The astronaut: a low-poly figure about 1.9 units tall, standing on its origin and facing +z.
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

  // Built once and shared: every astronaut draws the same mesh.
  static std::shared_ptr<Mesh> SharedMesh();
  // A fresh lit material for the body or visor slot.
  static std::shared_ptr<Material> ColorMaterial(const Color& color);

  // An object under `parent` with the mesh and the three slots filled (white suit, orange
  // visor until a skin says otherwise). Returns its renderer.
  static MeshRenderer* Create(Transform* parent, const char* name = "Astronaut");
};

}  // namespace sv
