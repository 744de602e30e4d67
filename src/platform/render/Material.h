#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/render/Texture2D.h"

namespace sv {

// The shading models the renderer knows. All of them multiply the vertex colour by the
// "_Color" property and by "_MainTex" when a texture is set.
enum class ShaderKind {
  Lit,     // sun and ambient light on the mesh normals: the flat low-poly look
  Unlit,   // colour as given (lines, markers, particles)
  Clouds,  // lit, with alpha broken up by world-space noise of frequency "_Scale"
};

enum class BlendMode { Opaque, Transparent };

// A shading model with named float, colour and texture properties. Shared by every
// renderer that holds it, so changing a property changes them all, as the weather's
// puddles on the planet material expect.
class Material {
 public:
  Material() = default;
  explicit Material(ShaderKind shader_, BlendMode blend_ = BlendMode::Opaque)
      : shader(shader_), blend(blend_) {}
  static std::shared_ptr<Material> Create(ShaderKind shader, BlendMode blend = BlendMode::Opaque,
                                          Color color = Color::white());

  std::string name;
  ShaderKind shader = ShaderKind::Lit;
  BlendMode blend = BlendMode::Opaque;
  // Draw order inside a blend group; higher draws later.
  int renderQueue = 0;
  // Backface culling; off for two-sided things such as the clouds' inside.
  bool cullBackFaces = true;
  std::shared_ptr<Texture2D> mainTexture;

  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  void SetColor(const std::string& property, const Color& value) { colors_[property] = value; }
  // Unset properties read as 0 (floats) and white (colours).
  float GetFloat(const std::string& property) const;
  Color GetColor(const std::string& property) const;
  bool HasFloat(const std::string& property) const { return floats_.count(property) != 0; }
  bool HasColor(const std::string& property) const { return colors_.count(property) != 0; }
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }

  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, Color>& colors() const { return colors_; }

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
};

}  // namespace sv
