/*
 * Builds materials and reads their named properties; the getters look up with find, so asking for
 * an unset property gives the default without adding an entry.
 */
#include "platform/render/Material.h"

namespace sv {

std::shared_ptr<Material> Material::Create(ShaderKind shader, BlendMode blend, Color color) {
  auto m = std::make_shared<Material>(shader, blend);
  m->SetColor("_Color", color);
  return m;
}

float Material::GetFloat(const std::string& property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::white() : it->second;
}

}  // namespace sv
