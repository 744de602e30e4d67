#pragma once

// The OpenGL entry points. On the desktop libepoxy resolves them for a core 3.3 or an ES 3.0
// context; in the browser the context is WebGL 2, which is OpenGL ES 3.0, and emscripten
// links the ES 3.0 functions directly.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
inline bool epoxy_is_desktop_gl() { return false; }
#else
#include <epoxy/gl.h>
#endif
