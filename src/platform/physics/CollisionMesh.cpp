/*
 * Filters a triangle list and builds a Bullet bounding-volume tree over what is left, remembering
 * where each kept triangle stood in the source list.
 */
#include "platform/physics/CollisionMesh.h"

#include "platform/physics/BulletTypes.h"

namespace sv {

CollisionMesh::CollisionMesh(std::vector<Vector3> vertices, std::vector<int> triangles)
    : vertices_(std::move(vertices)), data_(std::make_unique<CollisionMeshData>()) {
  const int n = static_cast<int>(vertices_.size());
  // One or two leftover indices at the end are ignored.
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    const Vector3 cr = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    if (glm::dot(cr, cr) <= 1e-24f) continue;
    triangles_.insert(triangles_.end(), {a, b, c});
    // If source triangle 0 is dropped, kept triangle 0 records 1 here.
    source_.push_back(static_cast<int>(t / 3));
  }
  if (triangles_.empty()) return;  // an empty mesh collides with nothing
  btIndexedMesh part;
  part.m_numTriangles = TriangleCount();
  // Bullet stores these addresses and copies nothing, so triangles_ and vertices_ must not change
  // or reallocate while the shape exists.
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(triangles_.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = n;
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
  part.m_vertexStride = sizeof(Vector3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  data_->arrays = std::make_unique<btTriangleIndexVertexArray>();
  data_->arrays->addIndexedMesh(part, PHY_INTEGER);
  data_->shape = std::make_unique<btBvhTriangleMeshShape>(data_->arrays.get(), true);
}

CollisionMesh::~CollisionMesh() = default;

}  // namespace sv
