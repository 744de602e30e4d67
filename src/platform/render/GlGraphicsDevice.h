#pragma once

#include <memory>

#include "platform/render/GraphicsDevice.h"

namespace sv {

// The OpenGL 3.3 core / OpenGL ES 3.0 device. Needs a current context (SdlWindow makes
// one); GL types stay inside the .cpp.
class GlGraphicsDevice : public GraphicsDevice {
 public:
  explicit GlGraphicsDevice(bool gles);
  ~GlGraphicsDevice() override;
  // False (with a log line) if the shaders did not build; the device then draws nothing.
  bool ok() const;
  // The window has no surface of its own that follows its size (SDL's offscreen driver):
  // draw the window's picture into a framebuffer of ours instead.
  void SetOffscreenWindow(bool offscreen);
  bool isNull() const override { return false; }
  void BeginFrame() override;
  void DrawPass(const CameraPass& pass) override;
  void EndFrame() override;
  std::vector<uint8_t> ReadPixels(const RenderTexture& target) override;
  bool SaveScreenshot(const std::string& path) override;
  // The window's last picture, RGBA bottom row first (screenshots, tests).
  std::vector<uint8_t> ReadWindowPixels(int& width, int& height);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sv
