#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Bounds.h"

namespace sv {

// Triangles with per-vertex positions, normals, 8-bit colours and texture coordinates.
// Front faces wind clockwise as seen from outside (the left-handed world's convention).
// Every change bumps `version()`, and the renderer re-uploads a mesh whose version moved,
// so building a mesh over several calls costs one upload at the next frame.
class Mesh {
 public:
  Mesh();
  explicit Mesh(std::string name_) : Mesh() { name = std::move(name_); }
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::string name;

  void SetVertices(std::vector<Vector3> vertices);
  void SetNormals(std::vector<Vector3> normals);
  void SetColors(std::vector<Color32> colors);
  void SetUVs(std::vector<Vector2> uvs);
  // Indices into the vertex list, three per triangle. A list that is not a whole number
  // of triangles or points past the vertices is refused with a log line, and the mesh
  // keeps its old triangles: a half-valid index buffer would read outside the GPU buffer.
  bool SetTriangles(std::vector<uint32_t> triangles, int submesh = 0);
  void SetSubMeshCount(int count);
  void Clear();

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Color32>& colors() const { return colors_; }
  const std::vector<Vector2>& uv() const { return uvs_; }
  // Triangles of one submesh; `triangles()` is submesh 0.
  const std::vector<uint32_t>& GetTriangles(int submesh) const;
  const std::vector<uint32_t>& triangles() const { return GetTriangles(0); }
  int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  size_t triangleCount() const;

  // Area-weighted face normals summed at each vertex; a mesh with unshared vertices per
  // face comes out flat-shaded.
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }

  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

  // Renderer side: ids of meshes destroyed since the last call, so GPU buffers can go.
  static std::vector<uint64_t> TakeReleased();

 private:
  void Touch() { ++version_; }

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Color32> colors_;
  std::vector<Vector2> uvs_;
  std::vector<std::vector<uint32_t>> submeshes_;
  Bounds bounds_;
  uint64_t id_;
  uint64_t version_ = 1;
};

}  // namespace sv
