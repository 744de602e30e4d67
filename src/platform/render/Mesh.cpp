/*
 * Stores mesh data, checks triangle indices on the way in, and derives normals and bounds from the
 * vertices. Each change ends in Touch, which is how the renderer learns of it. Ids come from one
 * shared pool: the destructor hands its id back there, and TakeReleased passes the released ones
 * to the renderer. Vertices go in before triangles, because SetTriangles checks indices against
 * the vertices present at that moment.
 */
#include "platform/render/Mesh.h"

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/render/ResourceIds.h"

namespace sv {
namespace {
// Never destroyed: resources held in statics may go during static teardown.
ResourceIds& Ids() {
  static auto* ids = new ResourceIds();
  return *ids;
}
const std::vector<uint32_t> kNoTriangles;
}  // namespace

// Starts with one empty submesh, a minimum that SetSubMeshCount and Clear also keep.
Mesh::Mesh() : submeshes_(1), id_(Ids().Next()) {}
Mesh::~Mesh() { Ids().Release(id_); }

std::vector<uint64_t> Mesh::TakeReleased() { return Ids().TakeReleased(); }

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  RecalculateBounds();
  Touch();
}
void Mesh::SetNormals(std::vector<Vector3> normals) {
  normals_ = std::move(normals);
  Touch();
}
void Mesh::SetColors(std::vector<Color32> colors) {
  colors_ = std::move(colors);
  Touch();
}
void Mesh::SetUVs(std::vector<Vector2> uvs) {
  uvs_ = std::move(uvs);
  Touch();
}

// Every check runs before the first write, so a refused call changes neither the triangles nor the
// version. An empty list passes and empties the submesh.
bool Mesh::SetTriangles(std::vector<uint32_t> triangles, int submesh) {
  if (submesh < 0) {
    Log::Error(fmt::format("Mesh {}: submesh index {} is negative", name, submesh));
    return false;
  }
  if (triangles.size() % 3 != 0) {
    Log::Error(fmt::format("Mesh {}: {} indices is not a whole number of triangles", name,
                           triangles.size()));
    return false;
  }
  for (uint32_t i : triangles) {
    if (i >= vertices_.size()) {
      Log::Error(fmt::format("Mesh {}: triangle index {} is past the {} vertices", name, i,
                             vertices_.size()));
      return false;
    }
  }
  // Grows the list on demand: setting submesh 2 on a new mesh leaves submesh 1 present but empty.
  if (submesh >= subMeshCount()) submeshes_.resize(submesh + 1);
  submeshes_[submesh] = std::move(triangles);
  Touch();
  return true;
}

void Mesh::SetSubMeshCount(int count) {
  submeshes_.resize(count < 1 ? 1 : count);
  Touch();
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  colors_.clear();
  uvs_.clear();
  submeshes_.assign(1, {});
  bounds_ = Bounds();
  Touch();
}

const std::vector<uint32_t>& Mesh::GetTriangles(int submesh) const {
  // The result is a reference, so an index out of range gets a lasting empty list, not a
  // temporary.
  if (submesh < 0 || submesh >= subMeshCount()) return kNoTriangles;
  return submeshes_[submesh];
}

size_t Mesh::triangleCount() const {
  size_t n = 0;
  for (auto& s : submeshes_) n += s.size() / 3;
  return n;
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size(), Vector3(0));
  for (auto& tris : submeshes_) {
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      const Vector3& a = vertices_[tris[t]];
      const Vector3& b = vertices_[tris[t + 1]];
      const Vector3& c = vertices_[tris[t + 2]];
      // Clockwise front faces: (b - a) x (c - a) points out of the front side.
      Vector3 face = glm::cross(b - a, c - a);
      // The cross product is left unnormalized: its length is twice the triangle's area, which
      // gives larger faces more weight.
      n[tris[t]] += face;
      n[tris[t + 1]] += face;
      n[tris[t + 2]] += face;
    }
  }
  for (auto& v : n) v = Vec3::Normalize(v);
  normals_ = std::move(n);
  Touch();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (auto& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

}  // namespace sv
