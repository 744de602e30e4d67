#pragma once

#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Component.h"

namespace sv {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A perspective (or orthographic) camera looking along its object's +z. Screen points are
// in pixels with the origin at the bottom-left corner and y up, the same as Input's.
//
// Several cameras may be live: each one with a `targetTexture` renders into it; of those
// that render to the screen, the one with the highest `depth` is drawn (ties go to the
// one enabled first), so a cutscene camera with a higher depth takes over by being
// activated and gives the view back by being deactivated.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.05f, 0.06f, 0.12f, 1.0f};
  uint32_t cullingMask = 0xFFFFFFFFu;  // one bit per object layer
  std::shared_ptr<RenderTexture> targetTexture;

  // The highest-depth live camera that renders to the screen, or nullptr.
  static Camera* main();
  static const std::vector<Camera*>& allCameras();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // Left-handed camera space (+z forward) to the renderer's clip space.
  Matrix4 worldToCameraMatrix() const;  // mirrored to the GL convention (looks along -z)
  Matrix4 projectionMatrix() const;
  Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  // x, y in pixels (bottom-left origin); z is the distance in front of the camera along
  // its forward axis (negative behind it).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;  // x, y in [0, 1] on screen
  // A ray from the near plane through the pixel.
  Ray ScreenPointToRay(const Vector2& screen) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;  // z = distance along forward
  bool IsVisible(const Bounds& worldBounds) const;

  // Renders this camera now, outside the frame's render phase (icons).
  void Render();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector3 ViewDirection(const Vector2& ndc) const;  // camera-space, z = 1 for perspective
};

}  // namespace sv
