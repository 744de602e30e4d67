/*
 * Gives each render target an id for its lifetime and copies its pixels back to the CPU through
 * the current graphics device. Destruction only queues the id; the GPU copy is freed by whoever
 * collects TakeReleased.
 */
#include "platform/render/RenderTexture.h"

#include "platform/render/Graphics.h"
#include "platform/render/ResourceIds.h"

namespace sv {
namespace {
// Never destroyed: resources held in statics may go during static teardown.
ResourceIds& Ids() {
  static auto* ids = new ResourceIds();
  return *ids;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(width < 1 ? 1 : width),
      height_(height < 1 ? 1 : height),
      depthBits_(depthBits),
      id_(Ids().Next()) {}
RenderTexture::~RenderTexture() { Ids().Release(id_); }

std::vector<uint64_t> RenderTexture::TakeReleased() { return Ids().TakeReleased(); }

std::vector<uint8_t> RenderTexture::ReadPixels() const { return Graphics::device().ReadPixels(*this); }

std::shared_ptr<Texture2D> RenderTexture::ToTexture2D() const {
  std::vector<uint8_t> bytes = ReadPixels();
  auto tex = std::make_shared<Texture2D>(width_, height_);
  std::vector<Color32> px(static_cast<size_t>(width_) * height_);
  // Both sides store the bottom row first, so no flip is needed: pixel 2 takes bytes 8 to 11.
  for (size_t i = 0; i < px.size(); ++i)
    px[i] = Color32(bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]);
  tex->SetPixels32(std::move(px));
  // SetPixels32 leaves the version alone; Apply raises it.
  tex->Apply();
  return tex;
}

}  // namespace sv
