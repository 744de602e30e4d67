#pragma once

#include <vector>

#include "platform/render/Renderer.h"

namespace sv {

// A ribbon through points, turned to face the camera: wires, the mining laser, paths.
// Width and colour run from the first point to the last.
class LineRenderer : public Renderer {
 public:
  LineRenderer();

  bool useWorldSpace = true;  // otherwise points are in the object's local space
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  float widthMultiplier = 1.0f;
  Color startColor = Color::white();
  Color endColor = Color::white();

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int n) { positions_.resize(n < 0 ? 0 : n, Vector3(0)); }
  void SetPosition(int index, const Vector3& p);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
  const std::vector<Vector3>& positions() const { return positions_; }

  Bounds bounds() const override;
  void Collect(const CameraView& view, CameraPass& pass) override;

 private:
  Vector3 WorldPoint(int i) const;
  std::vector<Vector3> positions_;
};

}  // namespace sv
