/*
 * Holds images in CPU memory with the bottom row first, and converts to and from encoded files,
 * which run top row first. Both LoadImage and WritePng therefore flip the rows. Pixel edits change
 * only the CPU copy until Apply raises the version, and a destroyed texture leaves its id in a
 * list for the graphics device to collect.
 */
#include "platform/render/Texture2D.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/render/ResourceIds.h"

namespace sv {
namespace {
// Never destroyed: resources held in statics may go during static teardown.
ResourceIds& Ids() {
  static auto* ids = new ResourceIds();
  return *ids;
}
}  // namespace

// Sizes below 1 become 1, so 0 x 5 gives 1 x 5 and there is always a pixel to read. The pixel
// count uses the clamped members, which must stay declared before pixels_.
Texture2D::Texture2D(int width, int height)
    : width_(width < 1 ? 1 : width),
      height_(height < 1 ? 1 : height),
      pixels_(static_cast<size_t>(width_) * height_, Color32(0, 0, 0, 0)),
      id_(Ids().Next()) {}

Texture2D::~Texture2D() { Ids().Release(id_); }

std::vector<uint64_t> Texture2D::TakeReleased() { return Ids().TakeReleased(); }

bool Texture2D::SetPixels32(std::vector<Color32> pixels) {
  // A refused call keeps the old pixels, so pixels_ always holds width times height entries, which
  // the index arithmetic below relies on.
  if (pixels.size() != pixels_.size()) {
    Log::Error(fmt::format("Texture {}: {} pixels given for a {}x{} texture", name, pixels.size(),
                           width_, height_));
    return false;
  }
  pixels_ = std::move(pixels);
  return true;
}

Color32 Texture2D::GetPixel(int x, int y) const {
  // Reads outside the image return the nearest edge pixel, while SetPixel ignores writes outside
  // it.
  x = Mathf::Clamp(x, 0, width_ - 1);
  y = Mathf::Clamp(y, 0, height_ - 1);
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

std::shared_ptr<Texture2D> Texture2D::LoadImage(const std::vector<uint8_t>& encoded) {
  int w = 0, h = 0, n = 0;
  // The final 4 makes stb return four channels whatever the file holds; n receives the file's own
  // count and goes unused.
  stbi_uc* data = stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &w, &h,
                                        &n, 4);
  if (!data) {
    Log::Error(fmt::format("Image could not be decoded: {}", stbi_failure_reason()));
    return nullptr;
  }
  auto tex = std::make_shared<Texture2D>(w, h);
  std::vector<Color32> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // With h = 4, row 0 of the texture comes from decoded row 3.
      const stbi_uc* s = data + (static_cast<size_t>(h - 1 - y) * w + x) * 4;
      px[static_cast<size_t>(y) * w + x] = Color32(s[0], s[1], s[2], s[3]);
    }
  stbi_image_free(data);
  tex->SetPixels32(std::move(px));
  return tex;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, float x, float y,
                                       float width, float height, Vector2 pivot) {
  auto s = std::make_shared<Sprite>();
  s->texture = std::move(texture);
  s->x = x;
  s->y = y;
  s->width = width;
  s->height = height;
  s->pivot = pivot;
  return s;
}

Vector4 Sprite::uvRect() const {
  if (!texture) return {0, 0, 1, 1};
  float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // A 64 x 32 sprite at (64, 32) in a 256 x 128 texture gives (0.25, 0.25, 0.5, 0.5).
  return {x / w, y / h, (x + width) / w, (y + height) / h};
}

bool Texture2D::WritePng(const std::string& path) const {
  const int w = width_, h = height_;
  std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Color32 c = pixels_[static_cast<size_t>(h - 1 - y) * w + x];  // stored bottom-up
      uint8_t* out = &rows[(static_cast<size_t>(y) * w + x) * 4];
      out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
    }
  // The last argument is the row stride in bytes; rows are packed without padding.
  if (!stbi_write_png(path.c_str(), w, h, 4, rows.data(), w * 4)) {
    Log::Error("Image could not be written: " + path);
    return false;
  }
  return true;
}

}  // namespace sv
