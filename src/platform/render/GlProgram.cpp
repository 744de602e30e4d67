/*
 * Turns vertex and fragment source into a linked GL program, using 0 as the failure value
 * throughout. Compile logs its own errors, and BuildGlProgram links only when both stages returned
 * a nonzero id.
 */
#include "platform/render/GlProgram.h"

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace sv {
namespace {

GLuint Compile(GLenum kind, const std::string& src, const std::string& what) {
  GLuint s = glCreateShader(kind);
  const char* text = src.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(fmt::format("{} did not compile: {}", what, log));
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GLuint BuildGlProgram(const std::string& vertexSource, const std::string& fragmentSource,
                      const std::string& what) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, what);
  // Compiled even when the vertex stage failed, so one run logs the errors of both.
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, what);
  GLuint program = 0;
  if (vs && fs) {
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      glGetProgramInfoLog(program, sizeof log, nullptr, log);
      Log::Error(fmt::format("{} did not link: {}", what, log));
      glDeleteProgram(program);
      program = 0;
    }
  }
  // GL only flags a shader that is still attached and frees it when the program lets go, so a
  // linked program stays usable.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  return program;
}

}  // namespace sv
