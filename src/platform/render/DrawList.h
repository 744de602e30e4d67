#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace sv {

class Mesh;
class Material;
class Texture2D;
class RenderTexture;

// What the scene side hands a graphics device for one camera: no scene objects, only
// meshes, materials and matrices, so a device never walks the scene.
struct DrawItem {
  const Mesh* mesh = nullptr;
  int submesh = 0;
  const Material* material = nullptr;
  Matrix4 model{1.0f};
  float distance = 0.0f;  // from the camera, for sorting transparent items
};

struct DynamicVertex {
  Vector3 position;
  Color32 color;
  Vector2 uv;
};

// Geometry rebuilt every frame on the CPU: lines and particles, already in world space.
struct DynamicBatch {
  const Material* material = nullptr;
  const Texture2D* texture = nullptr;
  std::vector<DynamicVertex> vertices;
  std::vector<uint32_t> indices;
  float distance = 0.0f;
};

struct CameraPass {
  const RenderTexture* target = nullptr;  // nullptr: the scene view on screen
  bool clearColor = true;
  bool clearDepth = true;
  Color background;
  Matrix4 view{1.0f};
  Matrix4 projection{1.0f};
  Vector3 cameraPosition{0, 0, 0};
  Vector3 sunDirection{0, -1, 0};
  Color sunColor;
  Color ambient;
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;  // far to near
  std::vector<DynamicBatch> dynamic;  // drawn after the transparent items, far to near
};

}  // namespace sv
