#include "platform/ui/UITextures.h"

#include <unordered_map>

#include "platform/render/Texture2D.h"

namespace sv {
namespace {
std::unordered_map<UITextureId, std::weak_ptr<Texture2D>>& Map() {
  static std::unordered_map<UITextureId, std::weak_ptr<Texture2D>> m;
  return m;
}
}  // namespace

UITextureId UITextures::Add(const std::shared_ptr<Texture2D>& texture) {
  if (!texture) return 0;
  auto& m = Map();
  // Forget textures that are gone, so the table does not grow for ever.
  if (m.size() > 256)
    std::erase_if(m, [](const auto& kv) { return kv.second.expired(); });
  m[texture->id()] = texture;
  return texture->id();
}

std::shared_ptr<Texture2D> UITextures::Find(UITextureId id) {
  auto& m = Map();
  auto it = m.find(id);
  return it == m.end() ? nullptr : it->second.lock();
}

void UITextures::Apply(Image& image, const std::shared_ptr<Sprite>& sprite) {
  if (!sprite || !sprite->texture) {
    image.texture = 0;
    image.uvRect = {0, 0, 1, 1};
    return;
  }
  image.texture = Add(sprite->texture);
  // Sprite rectangles are measured from the bottom; images address textures from the top
  // (the backend uploads them top row first).
  Vector4 uv = sprite->uvRect();
  image.uvRect = {uv.x, 1 - uv.w, uv.z - uv.x, uv.w - uv.y};
}

void UITextures::Clear() { Map().clear(); }

}  // namespace sv
