#include "platform/render/MeshClusters.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/Triangle.h"
#include "platform/render/Frustum.h"

namespace sv {
namespace {

// Cell of a direction on a cube around the centre, `k` by `k` cells a face: patches of a
// sphere-like mesh come out of about the same size, and nearby triangles share a cell.
uint32_t CubeCell(const Vector3& d, uint32_t k) {
  const Vector3 a = glm::abs(d);
  int axis = (a.x >= a.y && a.x >= a.z) ? 0 : (a.y >= a.z ? 1 : 2);
  const float major = a[axis];
  if (major <= 0) return 0;
  const float u = d[(axis + 1) % 3] / major, v = d[(axis + 2) % 3] / major;  // in [-1, 1]
  auto cell = [&](float t) {
    return std::min(k - 1, static_cast<uint32_t>(std::max(0.0f, (t + 1) * 0.5f * k)));
  };
  const uint32_t face = static_cast<uint32_t>(axis * 2 + (d[axis] < 0));
  return (face * k + cell(u)) * k + cell(v);
}

// The radius of the ball around `o` that no triangle reaches, when the triangles wrap
// around `o` once (their solid angles, seen from it, add up to a whole sphere); else 0.
float EnclosedBall(const std::vector<Vector3>& v, const std::vector<uint32_t>& tris,
                   const Vector3& o) {
  double solid = 0;
  float nearest = std::numeric_limits<float>::max();
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    const Vector3 &a = v[tris[t]], &b = v[tris[t + 1]], &c = v[tris[t + 2]];
    nearest = std::min(nearest, glm::length(ClosestPointOnTriangle(o, a, b, c) - o));
    // Van Oosterom and Strackee's solid angle of a triangle.
    const glm::dvec3 x(a - o), y(b - o), z(c - o);
    const double lx = glm::length(x), ly = glm::length(y), lz = glm::length(z);
    solid += 2 * std::atan2(glm::dot(x, glm::cross(y, z)),
                            lx * ly * lz + glm::dot(x, y) * lz + glm::dot(x, z) * ly +
                                glm::dot(y, z) * lx);
  }
  const double whole = 4 * 3.14159265358979323846;
  if (std::fabs(std::fabs(solid) / whole - 1) > 1e-3 || !(nearest > 0)) return 0;
  return nearest * 0.999f;
}

}  // namespace

MeshClusters MeshClusters::Build(const std::vector<Vector3>& vertices,
                                 const std::vector<uint32_t>& triangles, size_t minTriangles,
                                 size_t trianglesPerCluster) {
  MeshClusters out;
  const size_t count = triangles.size() / 3;
  if (count < std::max<size_t>(minTriangles, 1) || triangles.size() % 3) return out;
  for (uint32_t i : triangles)
    if (i >= vertices.size()) return out;

  Vector3 lo = vertices[triangles[0]], hi = lo;
  for (uint32_t i : triangles) lo = glm::min(lo, vertices[i]), hi = glm::max(hi, vertices[i]);
  const Vector3 middle = (lo + hi) * 0.5f;
  const auto k = static_cast<uint32_t>(std::max(
      1.0, std::round(std::sqrt(double(count) / (6.0 * std::max<size_t>(trianglesPerCluster, 1))))));
  const uint32_t cells = 6 * k * k;

  // A stable counting sort by cell keeps each patch's triangles in the mesh's own order.
  std::vector<uint32_t> cellOf(count), start(cells + 1, 0);
  for (size_t t = 0; t < count; ++t) {
    const Vector3 c = (vertices[triangles[3 * t]] + vertices[triangles[3 * t + 1]] +
                       vertices[triangles[3 * t + 2]]) /
                      3.0f;
    cellOf[t] = CubeCell(c - middle, k);
    ++start[cellOf[t] + 1];
  }
  for (uint32_t c = 0; c < cells; ++c) start[c + 1] += start[c];
  std::vector<uint32_t> next(start.begin(), start.end() - 1);
  out.indices_.resize(triangles.size());
  for (size_t t = 0; t < count; ++t) {
    const uint32_t at = next[cellOf[t]]++;
    std::copy_n(triangles.begin() + 3 * t, 3, out.indices_.begin() + 3 * at);
  }

  for (uint32_t c = 0; c < cells; ++c) {
    if (start[c] == start[c + 1]) continue;
    Cluster cl;
    cl.first = start[c] * 3;
    cl.count = (start[c + 1] - start[c]) * 3;
    const uint32_t* tri = out.indices_.data() + cl.first;
    Vector3 clo = vertices[tri[0]], chi = clo, normalSum(0);
    std::vector<Vector3> normals;
    normals.reserve(cl.count / 3);
    bool degenerate = false;
    for (uint32_t i = 0; i < cl.count; i += 3) {
      const Vector3 &a = vertices[tri[i]], &b = vertices[tri[i + 1]], &d = vertices[tri[i + 2]];
      for (const Vector3* p : {&a, &b, &d}) clo = glm::min(clo, *p), chi = glm::max(chi, *p);
      // Clockwise front faces: (b - a) x (c - a) points out of the front side.
      const Vector3 face = glm::cross(b - a, d - a);
      const float len = glm::length(face);
      if (!(len > 1e-12f)) {
        degenerate = true;  // too thin to trust its direction: the cone stays off
        continue;
      }
      normals.push_back(face / len);
      normalSum += normals.back();
    }
    cl.center = (clo + chi) * 0.5f;
    for (uint32_t i = 0; i < cl.count; ++i)
      cl.radius = std::max(cl.radius, glm::length(vertices[tri[i]] - cl.center));
    const float sumLen = glm::length(normalSum);
    if (!degenerate && sumLen > 0) {
      cl.coneAxis = normalSum / sumLen;
      float minCos = 1;
      for (const Vector3& n : normals) minCos = std::min(minCos, glm::dot(cl.coneAxis, n));
      if (minCos > 0) cl.coneSpread = std::sqrt(std::max(0.0f, 1 - minCos * minCos));
    }
    out.clusters_.push_back(cl);
  }
  out.occluderCenter_ = middle;
  out.occluderRadius_ = EnclosedBall(vertices, triangles, middle);
  return out;
}

void MeshClusters::Visible(const Matrix4& model, const Frustum& frustum,
                           const Vector3& cameraPosition, bool cullBackFaces,
                           std::vector<std::pair<uint32_t, uint32_t>>& out) const {
  out.clear();
  const glm::mat3 linear(model);
  const float sx = glm::length(linear[0]), sy = glm::length(linear[1]),
              sz = glm::length(linear[2]);
  const float scale = std::max({sx, sy, sz});
  // Under a mirror or a stretch the cone's angles no longer hold; the view volume test
  // needs only the sphere.
  const bool uniform =
      std::fabs(sx - sy) <= 1e-4f * scale && std::fabs(sx - sz) <= 1e-4f * scale;
  const bool cones = cullBackFaces && uniform && glm::determinant(linear) > 0;
  // The shadow of the inner ball: a cone from the camera around the ball, beyond the
  // points where it touches the ball. A sphere wholly inside it is hidden.
  const Vector3 ball = Vector3(model * Vector4(occluderCenter_, 1.0f));
  const float ballRadius = occluderRadius_ * scale;
  const float ballDistance = glm::length(ball - cameraPosition);
  const bool occludes = uniform && ballRadius > 0 && ballDistance > ballRadius * 1.001f;
  const Vector3 shadowAxis = occludes ? (ball - cameraPosition) / ballDistance : Vector3(0);
  const float sinShadow = occludes ? ballRadius / ballDistance : 0;
  const float cosShadow = std::sqrt(1 - sinShadow * sinShadow);
  const float tangentLength = ballDistance * cosShadow;
  for (const Cluster& c : clusters_) {
    const Vector3 center = Vector3(model * Vector4(c.center, 1.0f));
    // A hair of slack for rounding: a patch on the edge is drawn, never lost.
    const float radius = c.radius * scale * 1.001f + 1e-5f;
    if (!frustum.IntersectsSphere(center, radius)) continue;
    if (occludes) {
      const Vector3 v = center - cameraPosition;
      const float d = glm::length(v);
      if (d - radius >= tangentLength) {
        // The sphere's angle round its centre, plus its centre's angle off the axis, must
        // stay inside the shadow's half angle: compare cosines of the sum.
        const float sinS = radius / d, cosS = std::sqrt(1 - sinS * sinS);
        const float cosOff = glm::dot(shadowAxis, v / d);
        const float sinOff = std::sqrt(std::max(0.0f, 1 - cosOff * cosOff));
        const float cosSum = cosOff * cosS - sinOff * sinS;
        if (cosOff > 0 && cosSum > cosShadow + 1e-4f) continue;
      }
    }
    if (cones && c.coneSpread <= 1) {
      // Every face is turned away when the angle from its normal to the line of sight
      // to any point of the sphere stays under 90 degrees: the cone's half angle plus the
      // sphere's half angle as seen from the camera plus the axis's angle to the centre.
      const Vector3 v = center - cameraPosition;
      const float d = glm::length(v);
      if (d > radius) {
        const float sinB = radius / d, cosB = std::sqrt(1 - sinB * sinB);
        const float sinA = c.coneSpread, cosA = std::sqrt(1 - sinA * sinA);
        const float cosAB = cosA * cosB - sinA * sinB, sinAB = sinA * cosB + cosA * sinB;
        const Vector3 axis = glm::normalize(linear * c.coneAxis);
        if (cosAB > 0 && glm::dot(axis, v / d) > sinAB + 1e-3f) continue;
      }
    }
    if (!out.empty() && out.back().first + out.back().second == c.first)
      out.back().second += c.count;
    else
      out.push_back({c.first, c.count});
  }
}

}  // namespace sv
