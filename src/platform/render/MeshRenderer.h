#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace sv {

// Holds the mesh that the object's MeshRenderer draws (and that a mesh collider may use).
class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh;
  MeshFilter() { SetFrameCalls(false); }
  explicit MeshFilter(std::shared_ptr<Mesh> mesh) : sharedMesh(std::move(mesh)) {
    SetFrameCalls(false);
  }
};

// Draws the MeshFilter's mesh on the same object: material i draws submesh i; materials
// past the last submesh draw the last submesh again, as an overlay.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() { SetFrameCalls(false); }
  Bounds bounds() const override;
  const Mesh* mesh() const;
  void Collect(const CameraView& view, CameraPass& pass) override;
};

}  // namespace sv
