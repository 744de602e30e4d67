#pragma once

#include <algorithm>

#include "platform/math/Math.h"

namespace sv {

// An axis-aligned rectangle: position of its minimum corner and its size. Canvas and screen
// rectangles have y up; draw-list rectangles have y down.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  static Rect MinMax(Vector2 mn, Vector2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  Rect Intersect(const Rect& o) const {
    Vector2 mn = glm::max(min(), o.min());
    Vector2 mx = glm::min(max(), o.max());
    return MinMax(mn, glm::max(mn, mx));
  }
  bool operator==(const Rect&) const = default;
};

// Padding inside a layout group, in canvas units.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// Where content sits inside its box: text alignment and layout groups' child alignment.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// 0 = left, 0.5 = centre, 1 = right.
inline float AnchorX(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
// 0 = top, 0.5 = middle, 1 = bottom (measured downwards, as text flows).
inline float AnchorYDown(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }

}  // namespace sv
