#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace sv {

// A directional light: the sun. Its light travels along its object's forward axis. The
// first live one lights the scene; without one, RenderSettings' own sun is used.
class Light : public Component {
 public:
  Color color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
  static Light* sun();
  void OnEnable() override;
  void OnDisable() override;
};

// Scene-wide lighting and the 3D view's resolution.
class RenderSettings {
 public:
  // Direction the sunlight travels (normalised on use), when no Light is live.
  static inline Vector3 sunDirection{-0.4f, -0.6f, 0.7f};
  static inline Color sunColor{1.0f, 0.96f, 0.88f, 1.0f};
  static inline Color ambientLight{0.38f, 0.40f, 0.48f, 1.0f};

  // Fraction of the window's resolution at which the 3D view is drawn, in [0.1, 1]; the
  // picture is scaled up to the window and the interface is drawn at full resolution.
  static float renderScale() { return renderScale_; }
  static void SetRenderScale(float scale) { renderScale_ = Mathf::Clamp(scale, 0.1f, 1.0f); }

  // The light in effect: direction (unit, travel direction) and colour times intensity.
  static Vector3 EffectiveSunDirection();
  static Color EffectiveSunColor();
  static void Reset();

 private:
  static inline float renderScale_ = 1.0f;
};

}  // namespace sv
