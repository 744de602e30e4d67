#include "platform/nav/NavFunnel.h"

#include <algorithm>
#include <cmath>

#include "platform/nav/NavGraph.h"

namespace sv {

namespace {

inline float Cross2(const Vector2& u, const Vector2& v) { return u.x * v.y - u.y * v.x; }

// Barycentric weights of p (on or near the plane of a, b, c).
Vector3 Barycentric(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  const Vector3 v0 = b - a, v1 = c - a, v2 = p - a;
  const float d00 = glm::dot(v0, v0), d01 = glm::dot(v0, v1), d11 = glm::dot(v1, v1);
  const float d20 = glm::dot(v2, v0), d21 = glm::dot(v2, v1);
  const float den = d00 * d11 - d01 * d01;
  if (std::fabs(den) < 1e-30f) return {1, 0, 0};
  const float v = (d11 * d20 - d01 * d21) / den;
  const float w = (d00 * d21 - d01 * d20) / den;
  return {1 - v - w, v, w};
}

}  // namespace

void NavFunnel::Straighten(const NavGraph& graph, const std::vector<int>& corridor,
                           const Vector3& start, const Vector3& end, std::vector<Vector3>& out) {
  out.clear();
  turns_.clear();
  if (corridor.empty()) return;
  out.push_back(start);
  if (corridor.size() == 1) {
    if (glm::length(end - start) > 1e-6f) out.push_back(end);
    return;
  }

  // Unfold: tri2 holds the plane coordinates of the current triangle's corners, slot by slot.
  const int n = static_cast<int>(corridor.size());
  portals_.resize(n + 1);
  Vector2 tri2[3];
  {
    const int t0 = corridor[0];
    const Vector3 o = graph.Corner(t0, 0);
    const Vector3 x = glm::normalize(graph.Corner(t0, 1) - o);
    const Vector3 y = glm::cross(graph.Normal(t0), x);
    for (int k = 0; k < 3; ++k) {
      const Vector3 d = graph.Corner(t0, k) - o;
      tri2[k] = {glm::dot(d, x), glm::dot(d, y)};
    }
    const Vector3 d = start - o;
    const Vector2 s2{glm::dot(d, x), glm::dot(d, y)};
    portals_[0] = {s2, s2, start, start, -1, -1};
  }
  for (int i = 1; i < n; ++i) {
    const int prev = corridor[i - 1], cur = corridor[i];
    int k = 0;
    while (k < 3 && graph.Neighbor(prev, k) != cur) ++k;
    if (k == 3) {
      // Not a corridor of neighbours: nothing sensible to straighten.
      out.push_back(end);
      return;
    }
    const auto& pv = graph.TriangleVertices(prev);
    const int a = pv[k], b = pv[(k + 1) % 3];
    const Vector2 a2 = tri2[k], b2 = tri2[(k + 1) % 3], c2 = tri2[(k + 2) % 3];
    const Vector3 a3 = graph.Vertex(a), b3 = graph.Vertex(b);
    if (Cross2(b2 - a2, c2 - a2) > 0)
      portals_[i] = {b2, a2, b3, a3, b, a};
    else
      portals_[i] = {a2, b2, a3, b3, a, b};

    // Hinge the next triangle about the shared edge, onto the far side of it.
    const auto& cv = graph.TriangleVertices(cur);
    int sa = 0, sb = 0, sz = 0;
    for (int s = 0; s < 3; ++s) {
      if (cv[s] == a)
        sa = s;
      else if (cv[s] == b)
        sb = s;
      else
        sz = s;
    }
    const Vector3 z3 = graph.Vertex(cv[sz]);
    const Vector2 e = b2 - a2;
    const float len = std::max(glm::length(e), 1e-12f);
    const Vector2 ex = e / len;
    const Vector2 ey{-ex.y, ex.x};
    const float d1 = glm::length(z3 - a3), d2 = glm::length(z3 - b3);
    const float along = (d1 * d1 - d2 * d2 + len * len) / (2 * len);
    const float h = std::sqrt(std::max(0.0f, d1 * d1 - along * along));
    const float side = Cross2(ex, c2 - a2) > 0 ? -1.0f : 1.0f;
    Vector2 next[3];
    next[sa] = a2;
    next[sb] = b2;
    next[sz] = a2 + ex * along + ey * (h * side);
    tri2[0] = next[0];
    tri2[1] = next[1];
    tri2[2] = next[2];
  }
  {
    const int tl = corridor[n - 1];
    const Vector3 w = Barycentric(end, graph.Corner(tl, 0), graph.Corner(tl, 1), graph.Corner(tl, 2));
    const Vector2 e2 = tri2[0] * w.x + tri2[1] * w.y + tri2[2] * w.z;
    portals_[n] = {e2, e2, end, end, -1, -1};
  }

  // The funnel, in the unfolded plane. Positive cross products are to the left.
  corners_.clear();
  corners_.push_back({0, true});
  const int count = n + 1;
  Vector2 apex = portals_[0].left2, left = apex, right = apex;
  int leftIdx = 0, rightIdx = 0;
  // A start on a corridor edge (or corner) would open the funnel flat; begin past those edges.
  int first = 1;
  while (first < n) {
    const Portal& p = portals_[first];
    const Vector2 e = p.right2 - p.left2;
    const float len2 = glm::dot(e, e);
    const float t = len2 > 0 ? std::clamp(glm::dot(apex - p.left2, e) / len2, 0.0f, 1.0f) : 0.0f;
    const Vector2 off = apex - (p.left2 + e * t);
    if (glm::dot(off, off) > 1e-10f * std::max(len2, 1e-12f)) break;
    ++first;
  }
  for (int i = first; i < count; ++i) {
    const Vector2 l = portals_[i].left2, r = portals_[i].right2;
    if (Cross2(right - apex, r - apex) >= 0) {
      if (apex == right || Cross2(left - apex, r - apex) < 0) {
        right = r;
        rightIdx = i;
      } else {
        corners_.push_back({leftIdx, true});
        apex = right = left;
        rightIdx = leftIdx;
        i = leftIdx;
        continue;
      }
    }
    if (Cross2(left - apex, l - apex) <= 0) {
      if (apex == left || Cross2(right - apex, l - apex) > 0) {
        left = l;
        leftIdx = i;
      } else {
        corners_.push_back({rightIdx, false});
        apex = left = right;
        leftIdx = rightIdx;
        i = rightIdx;
        continue;
      }
    }
  }
  if (corners_.back().portal != n) corners_.push_back({n, true});
  for (size_t i = 1; i + 1 < corners_.size(); ++i) {
    const Portal& p = portals_[corners_[i].portal];
    const int v = corners_[i].left ? p.leftV : p.rightV;
    if (v >= 0) turns_.push_back({v, corners_[i].portal});
  }

  // Back onto the surface: each straight piece is cut where it crosses a portal. Crossings
  // between triangles in one plane do not bend the path and are left out.
  auto p2 = [&](const Corner& c) { return c.left ? portals_[c.portal].left2 : portals_[c.portal].right2; };
  auto p3 = [&](const Corner& c) { return c.left ? portals_[c.portal].left3 : portals_[c.portal].right3; };
  auto push = [&](const Vector3& p) {
    if (glm::length(p - out.back()) > 1e-5f) out.push_back(p);
  };
  for (size_t c = 1; c < corners_.size(); ++c) {
    const Corner& ca = corners_[c - 1];
    const Corner& cb = corners_[c];
    const Vector2 A = p2(ca), B = p2(cb);
    const Vector2 d = B - A;
    for (int j = ca.portal + 1; j < cb.portal; ++j) {
      // Portal j lies between corridor triangles j - 1 and j.
      if (glm::dot(graph.Normal(corridor[j - 1]), graph.Normal(corridor[j])) > 0.999999f) continue;
      const Portal& p = portals_[j];
      const float den = Cross2(p.right2 - p.left2, d);
      float t = std::fabs(den) > 1e-20f ? Cross2(A - p.left2, d) / den : 0.5f;
      t = std::clamp(t, 0.0f, 1.0f);
      push(p.left3 + (p.right3 - p.left3) * t);
    }
    push(p3(cb));
  }
  if (out.size() == 1 && glm::length(end - start) > 0) out.push_back(end);
  out.back() = end;
  // A turn found on a straight line (the funnel meets collinear corners) adds nothing.
  size_t kept = 1;
  for (size_t i = 1; i + 1 < out.size(); ++i) {
    const Vector3 u = out[i] - out[kept - 1], w = out[i + 1] - out[i];
    const float lu = glm::length(u), lw = glm::length(w);
    if (glm::dot(u, w) > 0 && glm::length(glm::cross(u, w)) <= 1e-6f * lu * lw) continue;
    out[kept++] = out[i];
  }
  if (out.size() > 1) {
    out[kept++] = out.back();
    out.resize(kept);
  }
}

}  // namespace sv
