#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"

namespace sv {

// A backend that turns camera passes into pictures. The GL device draws; the null device
// (headless runs and tests) keeps only what read-backs need.
class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;
  virtual bool isNull() const = 0;
  // Start of a frame's rendering: drop GPU copies of destroyed meshes and textures.
  virtual void BeginFrame() {}
  virtual void DrawPass(const CameraPass& pass) = 0;
  // End of a frame: the scene view goes to the window, overlays draw, screenshots are made.
  virtual void EndFrame() {}
  virtual std::vector<uint8_t> ReadPixels(const RenderTexture& target) = 0;
  // Writes the window's last finished picture as PNG; false (logged) on failure.
  virtual bool SaveScreenshot(const std::string& path) = 0;
};

class NullGraphicsDevice : public GraphicsDevice {
 public:
  bool isNull() const override { return true; }
  void DrawPass(const CameraPass& pass) override;
  // Answers a screenshot request with a log line, so scripted runs say what they skipped.
  void EndFrame() override;
  std::vector<uint8_t> ReadPixels(const RenderTexture& target) override;
  bool SaveScreenshot(const std::string& path) override;
  int passCount = 0;
  CameraPass lastPass;  // what the last camera handed over, for tests
};

// The headless renderer under the name the command line's help uses.
using NullRenderer = NullGraphicsDevice;

}  // namespace sv
