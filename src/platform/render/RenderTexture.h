#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Texture2D.h"

namespace sv {

// A colour (RGBA8) and depth target that a camera renders into instead of the screen.
class RenderTexture {
 public:
  RenderTexture(int width, int height, int depthBits = 24);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depthBits_; }

  // The target's pixels, RGBA bytes, bottom row first. With no GPU (headless) this is what
  // the last clear left, so code that makes icons still runs and gets transparent images.
  std::vector<uint8_t> ReadPixels() const;
  // ReadPixels into a new texture.
  std::shared_ptr<Texture2D> ToTexture2D() const;

  uint64_t id() const { return id_; }
  // Device side: what the last render cleared to, for the headless read-back.
  Color32 lastClear{0, 0, 0, 0};
  static std::vector<uint64_t> TakeReleased();

 private:
  int width_, height_, depthBits_;
  uint64_t id_;
};

}  // namespace sv
