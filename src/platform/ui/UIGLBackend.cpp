#include "platform/ui/UIGLBackend.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include <unordered_map>

#include "platform/render/GlApi.h"
#include <fmt/format.h>
#include <imgui.h>

#include "platform/log/Log.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Graphics.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UIFonts.h"
#include "platform/ui/UITextures.h"

namespace sv {
namespace {

// Kept to what both GLSL 3.30 core and GLSL ES 3.00 accept.
constexpr const char* kVertexBody = R"(
uniform mat4 uProjection;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFragmentBody = R"(
uniform sampler2D uTexture;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTexture, vUV);
}
)";

// Panels, buttons, bars and the dimming behind dialogs only read the atlas's white texel:
// they are drawn without the texture fetch, which on a software rasteriser costs more than
// the blending of a large panel.
constexpr const char* kSolidFragmentBody = R"(
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

std::string Header(bool gles) {
  return gles ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
}

}  // namespace

struct UIGLBackend::Impl {
  bool gles = false;
  GLuint program = 0, solidProgram = 0, vao = 0, vbo = 0, ebo = 0;
  GLint uProjection = -1, uTexture = -1, uSolidProjection = -1;
  GLuint fontTexture = 0, white = 0;
  int atlasGeneration = -1;
  struct Gpu {
    GLuint tex = 0;
    uint64_t version = 0;
    std::weak_ptr<Texture2D> source;
  };
  std::unordered_map<uint64_t, Gpu> textures;
  std::vector<Color32> flipped;

  GLuint Upload(int w, int h, const void* rgba, GLint filter) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
  }

  GLuint Resolve(ImTextureID id) {
    const auto key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(id));
    if (key == UIFonts::kAtlasTextureId) return fontTexture;
    std::shared_ptr<Texture2D> t = UITextures::Find(key);
    if (!t) return white;
    Gpu& g = textures[key];
    if (g.tex && g.version == t->version()) return g.tex;
    if (g.tex) glDeleteTextures(1, &g.tex);
    GLint filter = t->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Texture rows run bottom-up; draw lists address images top-down (v = 0 at the top).
    const auto& px = t->GetPixels32();
    const size_t w = t->width(), h = t->height();
    flipped.resize(px.size());
    for (size_t y = 0; y < h; ++y)
      std::copy_n(px.begin() + (h - 1 - y) * w, w, flipped.begin() + y * w);
    g.tex = Upload(t->width(), t->height(), flipped.data(), filter);
    g.version = t->version();
    g.source = t;
    return g.tex;
  }

  // The atlas is coverage only: one byte a texel, read as white with that alpha, a quarter
  // of the memory an RGBA copy would take on a phone. Uploaded again after each rebuild (a
  // text in a new script).
  void UploadAtlas() {
    ImFontAtlas& atlas = UIFonts::Atlas();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    if (!fontTexture) glGenTextures(1, &fontTexture);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
    // WebGL 2 has no texture swizzle: the browser gets the white-with-coverage RGBA copy.
    atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
#else
    atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
#endif
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
#ifndef __EMSCRIPTEN__
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
#endif
    // The texture has the pixels now (2048 x 2048, 4 MB); a rebuild for new glyphs makes
    // them again from the fonts.
    atlas.ClearTexData();
    atlasGeneration = UIFonts::Generation();
  }

  void DropReleased() {
    for (auto it = textures.begin(); it != textures.end();) {
      if (it->second.source.expired()) {
        glDeleteTextures(1, &it->second.tex);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }
};

const char* UIGLBackend::VertexSource(bool gles) {
  static const std::string core = Header(false) + kVertexBody, es = Header(true) + kVertexBody;
  return gles ? es.c_str() : core.c_str();
}

const char* UIGLBackend::FragmentSource(bool gles) {
  static const std::string core = Header(false) + kFragmentBody,
                           es = Header(true) + kFragmentBody;
  return gles ? es.c_str() : core.c_str();
}

UIGLBackend::UIGLBackend(bool gles) : impl_(std::make_unique<Impl>()) {
  Impl& d = *impl_;
  d.gles = gles;
  d.program = BuildGlProgram(VertexSource(gles), FragmentSource(gles), "UI shader");
  if (!d.program) return;
  d.uProjection = glGetUniformLocation(d.program, "uProjection");
  d.uTexture = glGetUniformLocation(d.program, "uTexture");
  d.solidProgram =
      BuildGlProgram(VertexSource(gles), (Header(gles) + kSolidFragmentBody).c_str(), "UI shader");
  d.uSolidProjection = d.solidProgram ? glGetUniformLocation(d.solidProgram, "uProjection") : -1;
  glGenVertexArrays(1, &d.vao);
  glGenBuffers(1, &d.vbo);
  glGenBuffers(1, &d.ebo);

  d.UploadAtlas();
  const uint32_t whitePixel = 0xFFFFFFFFu;
  d.white = d.Upload(1, 1, &whitePixel, GL_NEAREST);
}

UIGLBackend::~UIGLBackend() {
  Impl& d = *impl_;
  for (auto& [id, g] : d.textures) glDeleteTextures(1, &g.tex);
  if (d.fontTexture) glDeleteTextures(1, &d.fontTexture);
  if (d.white) glDeleteTextures(1, &d.white);
  if (d.vbo) glDeleteBuffers(1, &d.vbo);
  if (d.ebo) glDeleteBuffers(1, &d.ebo);
  if (d.vao) glDeleteVertexArrays(1, &d.vao);
  if (d.program) glDeleteProgram(d.program);
  if (d.solidProgram) glDeleteProgram(d.solidProgram);
}

bool UIGLBackend::ok() const { return impl_->program != 0; }

void UIGLBackend::Render(const ImDrawData& data) {
  Impl& d = *impl_;
  if (!d.program || data.CmdListsCount == 0) return;
  const float W = data.DisplaySize.x, H = data.DisplaySize.y;
  if (W <= 0 || H <= 0) return;
  d.DropReleased();
  if (d.atlasGeneration != UIFonts::Generation()) d.UploadAtlas();

  const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_SCISSOR_TEST);
  const float L = data.DisplayPos.x, T = data.DisplayPos.y, R = L + W, B = T + H;
  const float projection[16] = {2 / (R - L), 0, 0, 0, 0, 2 / (T - B), 0, 0, 0, 0, -1, 0,
                                (R + L) / (L - R), (T + B) / (B - T), 0, 1};
  if (d.solidProgram) {
    glUseProgram(d.solidProgram);
    glUniformMatrix4fv(d.uSolidProjection, 1, GL_FALSE, projection);
  }
  glUseProgram(d.program);
  glUniformMatrix4fv(d.uProjection, 1, GL_FALSE, projection);
  glUniform1i(d.uTexture, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(d.vao);
  glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.ebo);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  Graphics::CountStateChanges(4);  // blend, program, vertex array, scissor

  const float fbH = H * data.FramebufferScale.y;
  const ImVec2 whiteUv = UIFonts::Atlas().TexUvWhitePixel;
  // Most commands share a texture (the font atlas), a vertex offset (0) and often a clip
  // rectangle: rebinding them per command would only cost driver time.
  GLuint usedProgram = d.program, boundTexture = ~0u;
  size_t boundBase = ~size_t{0};
  ImVec4 boundClip(-1, -1, -1, -1);
  // What a run of triangles reads and whether it can cover what is under it.
  enum Kind { kTextured, kSolid, kOpaqueSolid };
  bool blending = true;
  auto drawRun = [&](const ImDrawCmd& cmd, GLuint tex, unsigned first, unsigned count, Kind kind) {
    const GLuint program = kind != kTextured && d.solidProgram ? d.solidProgram : d.program;
    if (program != usedProgram) {
      glUseProgram(program);
      usedProgram = program;
      Graphics::CountStateChanges();
    }
    if (program == d.program && tex != boundTexture) {
      glBindTexture(GL_TEXTURE_2D, tex);
      boundTexture = tex;
      Graphics::CountStateChanges();
    }
    // Fully opaque shapes replace what is under them: blending them would give the same
    // bytes for the price of reading the framebuffer.
    if (const bool blend = kind != kOpaqueSolid; blend != blending) {
      blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
      blending = blend;
      Graphics::CountStateChanges();
    }
    glDrawElements(GL_TRIANGLES, count, sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                   reinterpret_cast<void*>((cmd.IdxOffset + first) * sizeof(ImDrawIdx)));
    Graphics::CountDraw(count / 3);
  };
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList* list = data.CmdLists[n];
    glBufferData(GL_ARRAY_BUFFER, list->VtxBuffer.Size * sizeof(ImDrawVert), list->VtxBuffer.Data,
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, list->IdxBuffer.Size * sizeof(ImDrawIdx),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    boundBase = ~size_t{0};  // a new buffer: the attribute pointers must be set again
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      const ImVec2 s = data.FramebufferScale;
      float x0 = (cmd.ClipRect.x - L) * s.x, y0 = (cmd.ClipRect.y - T) * s.y;
      float x1 = (cmd.ClipRect.z - L) * s.x, y1 = (cmd.ClipRect.w - T) * s.y;
      if (x1 <= x0 || y1 <= y0) continue;
      if (std::memcmp(&cmd.ClipRect, &boundClip, sizeof boundClip) != 0) {
        glScissor(static_cast<GLint>(x0), static_cast<GLint>(fbH - y1),
                  static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
        boundClip = cmd.ClipRect;
      }
      const GLuint tex = d.Resolve(cmd.TextureId);
      // Vertex offsets by attribute pointers rather than a base-vertex draw: ES 3.0 has none.
      if (const size_t base = cmd.VtxOffset * sizeof(ImDrawVert); base != boundBase) {
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                              reinterpret_cast<void*>(base + offsetof(ImDrawVert, pos)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                              reinterpret_cast<void*>(base + offsetof(ImDrawVert, uv)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                              reinterpret_cast<void*>(base + offsetof(ImDrawVert, col)));
        boundBase = base;
      }
      if (tex != d.fontTexture) {
        drawRun(cmd, tex, 0, cmd.ElemCount, tex == d.white ? kSolid : kTextured);
        continue;
      }
      // Text and shapes share the atlas: split the command into runs of triangles that
      // read a glyph (or an anti-aliased line), runs that read only the white texel, and of
      // those the runs whose corners are all opaque (the inside of a panel, not its soft
      // edge).
      const ImDrawIdx* idx = list->IdxBuffer.Data + cmd.IdxOffset;
      const ImDrawVert* vtx = list->VtxBuffer.Data + cmd.VtxOffset;
      auto kindAt = [&](unsigned t) {
        bool opaque = true;
        for (unsigned k = 0; k < 3; ++k) {
          const ImDrawVert& v = vtx[idx[t * 3 + k]];
          if (v.uv.x != whiteUv.x || v.uv.y != whiteUv.y) return kTextured;
          opaque = opaque && (v.col >> IM_COL32_A_SHIFT) == 0xFF;
        }
        return opaque ? kOpaqueSolid : kSolid;
      };
      const unsigned triangles = cmd.ElemCount / 3;
      unsigned runStart = 0;
      Kind runKind = triangles > 0 ? kindAt(0) : kTextured;
      for (unsigned t = 1; t <= triangles; ++t) {
        const Kind kind = t < triangles ? kindAt(t) : runKind;
        if (t < triangles && kind == runKind) continue;
        drawRun(cmd, tex, runStart * 3, (t - runStart) * 3, runKind);
        runStart = t;
        runKind = kind;
      }
    }
  }
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
}

}  // namespace sv
