#pragma once

// Shader programs for the GL backends (the scene renderer and the interface). Included only
// by GL backend sources; game code never sees GL types.

#include "platform/render/GlApi.h"

#include <string>

namespace sv {

// Compiles and links a vertex and a fragment shader; 0 (with a log line naming `what`) when
// either fails to compile or the program fails to link. The shaders are released either way.
GLuint BuildGlProgram(const std::string& vertexSource, const std::string& fragmentSource,
                      const std::string& what);

}  // namespace sv
