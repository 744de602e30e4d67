#pragma once

#include <memory>

#include "platform/ui/UI.h"

namespace sv {

// Draws the interface with OpenGL 3.3 core or OpenGL ES 3.0: uploads the font atlas and the
// images' textures, and renders the draw lists with a small shader, scissored per command.
// Needs the window's GL context current when created and when rendering.
class UIGLBackend : public UIDrawBackend {
 public:
  explicit UIGLBackend(bool gles);
  ~UIGLBackend() override;
  // False (logged) when the shader did not build; nothing is drawn then.
  bool ok() const;
  void Render(const ImDrawData& data) override;

  // The shader sources for the chosen dialect (tests compile-check them).
  static const char* VertexSource(bool gles);
  static const char* FragmentSource(bool gles);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sv
