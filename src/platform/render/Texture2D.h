#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace sv {

enum class FilterMode { Point, Bilinear };

// An RGBA8 image kept on the CPU and uploaded when changed. Row 0 is the bottom row, as
// render read-backs deliver it.
class Texture2D {
 public:
  Texture2D(int width, int height);
  ~Texture2D();
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<Color32>& GetPixels32() const { return pixels_; }
  // Refused (logged) when the count does not match the size.
  bool SetPixels32(std::vector<Color32> pixels);
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);
  // Marks the pixels changed so the next draw uploads them.
  void Apply() { ++version_; }
  // Decodes PNG (or any format stb reads) bytes; rows are flipped to bottom-up.
  static std::shared_ptr<Texture2D> LoadImage(const std::vector<uint8_t>& encoded);
  // Writes the pixels as a PNG file, top row first as image viewers expect; false (logged)
  // when the file cannot be written.
  bool WritePng(const std::string& path) const;

  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }
  static std::vector<uint64_t> TakeReleased();

 private:
  int width_, height_;
  std::vector<Color32> pixels_;
  uint64_t id_;
  uint64_t version_ = 1;
};

// A rectangle of a texture (pixels, origin bottom-left) with a pivot in [0, 1] units.
struct Sprite {
  std::shared_ptr<Texture2D> texture;
  float x = 0, y = 0, width = 0, height = 0;
  Vector2 pivot{0.5f, 0.5f};
  std::string name;

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, float x, float y,
                                        float width, float height,
                                        Vector2 pivot = {0.5f, 0.5f});
  // Texture coordinates of the rectangle: (u0, v0, u1, v1).
  Vector4 uvRect() const;
};

}  // namespace sv
