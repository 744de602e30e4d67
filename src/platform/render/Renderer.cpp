/*
 * Keeps the list of enabled renderers and turns a mesh object into draw items. MeshRenderer takes
 * its mesh from the MeshFilter beside it, and Collect sorts one item per material into the pass's
 * opaque or transparent list.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace sv {
namespace {
std::vector<Renderer*>& Live() {
  // Never destroyed: objects may still unregister during static teardown.
  static auto* all = new std::vector<Renderer*>();
  return *all;
}
}  // namespace

const std::vector<Renderer*>& Renderer::All() { return Live(); }
void Renderer::OnEnable() { Live().push_back(this); }
void Renderer::OnDisable() {
  std::erase(Live(), this);
  isVisible_ = false;
}

const Mesh* MeshRenderer::mesh() const {
  auto* f = GetComponent<MeshFilter>();
  return f ? f->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  const Mesh* m = mesh();
  Bounds local = m ? m->bounds() : Bounds();
  return local.Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::Collect(const CameraView& view, CameraPass& pass) {
  const Mesh* m = mesh();
  if (!m || m->vertexCount() == 0) return;
  Matrix4 model = transform().localToWorldMatrix();
  // Measured to the object's origin, not to the centre of its bounds.
  float distance = Vec3::Distance(view.position, Vector3(model[3]));
  const int subs = m->subMeshCount();
  for (size_t i = 0; i < sharedMaterials.size(); ++i) {
    const Material* mat = sharedMaterials[i].get();
    if (!mat) continue;
    // Material i draws submesh i, and extra materials repeat the last one: three materials on two
    // submeshes draw 0, 1, 1. Submeshes beyond the material count are not drawn.
    DrawItem item{m, std::min(static_cast<int>(i), subs - 1), mat, model, distance};
    (mat->blend == BlendMode::Transparent ? pass.transparent : pass.opaque).push_back(item);
  }
}

}  // namespace sv
