#pragma once

#include <string>

namespace sv {

// The shader of the 3D view, in variants, as GLSL that compiles both as desktop
// "#version 330 core" and as OpenGL ES "#version 300 es"; the version line is chosen when
// the context is known.
// `defines` are lines such as "#define UNLIT\n" that pick a variant.
std::string ShaderPrelude(bool gles, const std::string& defines = "");
extern const char* const kSceneVertexShader;
extern const char* const kSceneFragmentShader;

}  // namespace sv
