#pragma once

#include <string>

namespace sv {

// The one shader program of the 3D view, as GLSL that compiles both as desktop
// "#version 330 core" and as OpenGL ES "#version 300 es"; the version line is chosen when
// the context is known.
std::string ShaderPrelude(bool gles);
extern const char* const kSceneVertexShader;
extern const char* const kSceneFragmentShader;

}  // namespace sv
