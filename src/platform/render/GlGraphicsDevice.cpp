#include "platform/render/GlGraphicsDevice.h"

#include "platform/render/GlApi.h"
#include <stb_image_write.h>

#include <algorithm>
#include <unordered_map>

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/log/Log.h"
#include "platform/render/CloudCover.h"
#include "platform/render/GlProgram.h"

#include "platform/render/GlShaders.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshClusters.h"
#include "platform/render/Frustum.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/time/FrameProfile.h"

namespace sv {
namespace {

struct PackedVertex {
  float position[3];
  float normal[3];
  uint8_t color[4];
  float uv[2];
};

void SetupVertexLayout() {
  const GLsizei stride = sizeof(PackedVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(PackedVertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(PackedVertex, normal));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        (void*)offsetof(PackedVertex, color));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(PackedVertex, uv));
}

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  uint64_t version = 0;
  std::vector<std::pair<size_t, size_t>> submeshes;  // first index, count
  // By submesh: big lists split into patches, drawn by opaque materials; their reordered
  // indices follow the mesh's own in the same buffer, from `clusterBase`. Translucent
  // draws keep the mesh's order, which their blending depends on.
  std::vector<MeshClusters> clusters;
  std::vector<size_t> clusterBase;
};
struct GpuTexture {
  GLuint tex = 0;
  uint64_t version = 0;
};
// A cloud shell's cover by corner and its faces that show some cloud, drawn with the
// shell's own vertices; kept while the shell, its mesh and the clouds' scale stay as they were.
struct GpuClouds {
  GLuint vao = 0, cover = 0, ebo = 0;
  uint64_t version = 0;
  int submesh = -1;
  Matrix4 model{0.0f};
  float scale = -1;
  GLsizei count = 0;
};
void DeleteClouds(GpuClouds& c) {
  if (c.vao) glDeleteVertexArrays(1, &c.vao);
  if (c.cover) glDeleteBuffers(1, &c.cover);
  if (c.ebo) glDeleteBuffers(1, &c.ebo);
  c = {};
}

struct GpuTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  GLuint flatFbo = 0;  // the same colour buffer without the depth buffer (the window's)
  int width = 0, height = 0;
};

void DeleteTarget(GpuTarget& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.flatFbo) glDeleteFramebuffers(1, &t.flatFbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = {};
}

bool MakeTarget(GpuTarget& t, int w, int h, bool withDepth) {
  DeleteTarget(t);
  t.width = w;
  t.height = h;
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  if (withDepth) {
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error(fmt::format("Render target {}x{} is incomplete: 0x{:x}", w, h, status));
    return false;
  }
  return true;
}

}  // namespace

struct Program {
  GLuint id = 0;
  struct {
    GLint model, viewProjection, normalMatrix, color, sunDirection, sunColor, ambient, texture,
        puddlesScale, puddlesFactor, scale, facetShade, cameraPosition;
  } u{};
  uint64_t passSeen = 0;  // the pass whose camera and light uniforms it holds
  const Material* material = nullptr;  // whose values its uniforms hold, in that pass
};

// The pipeline state the scene pass last set, so that a draw changes only what differs from
// the one before it. Forgotten at the start of each pass: the interface's backend and
// read-backs set state of their own between passes.
struct GlStateCache {
  GLuint texture = ~0u, vao = ~0u;
  int cull = -1, blend = -1, depthWrite = -1;

  void Forget() { *this = {}; }
  void BindTexture(GLuint t) {
    if (texture == t) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t);
    texture = t;
    Graphics::CountStateChanges();
  }
  void BindVertexArray(GLuint v) {
    if (vao == v) return;
    glBindVertexArray(v);
    vao = v;
    Graphics::CountStateChanges();
  }
  void Cull(bool on) {
    if (cull == on) return;
    on ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    cull = on;
    Graphics::CountStateChanges();
  }
  // Translucent surfaces blend and leave the depth buffer alone; opaque ones write it.
  void Blend(bool on) {
    if (blend != on) {
      if (on) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      } else {
        glDisable(GL_BLEND);
      }
      blend = on;
      Graphics::CountStateChanges();
    }
    if (depthWrite != !on) {
      glDepthMask(on ? GL_FALSE : GL_TRUE);
      depthWrite = !on;
      Graphics::CountStateChanges();
    }
  }
};

// The scaled view's copy to the window: a window-sized rectangle (two triangles) that
// reads the view with linear filtering. Drawn without depth, blending or scissor into a
// framebuffer without a depth buffer, llvmpipe takes its span rasteriser for it.
const char* const kUpscaleVertexShader = R"(
out vec2 vUV;
void main() {
  // Corners of two triangles: (0,0) (1,0) (0,1), (0,1) (1,0) (1,1).
  int i = gl_VertexID;
  vec2 p = vec2(i == 1 || i == 4 || i == 5 ? 1.0 : 0.0, i == 2 || i == 3 || i == 5 ? 1.0 : 0.0);
  vUV = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* const kUpscaleFragmentShader = R"(
in vec2 vUV;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUV);
}
)";

GLuint BuildProgram(bool gles, const std::string& defines) {
  return BuildGlProgram(ShaderPrelude(gles, defines) + kSceneVertexShader,
                        ShaderPrelude(gles, defines) + kSceneFragmentShader, "Scene shader");
}

struct GlGraphicsDevice::Impl {
  bool gles;
  // By shading model (lit, unlit, clouds) and whether a texture is sampled: llvmpipe
  // pays for every instruction of a branch not taken, so each variant carries only its own.
  Program programs[3][2];
  GLuint upscale = 0, upscaleVao = 0;
  Program* current = nullptr;
  uint64_t passId = 0;
  Matrix4 viewProjection{1.0f};
  Frustum frustum{Matrix4(1.0f)};
  Vector3 cameraPosition{0, 0, 0};
  bool perspective = true;  // whether facing away is judged from a point (else a direction)
  std::vector<std::pair<uint32_t, uint32_t>> ranges;
  Vector3 sunDirection{0, -1, 0};
  Color sunColor, ambient;
  bool direct = false;  // the screen pass draws straight into the window (render scale 1)
  // With SDL's offscreen driver the window's own surface keeps its first size whatever the
  // window is resized to, so the "window" is a framebuffer of ours that follows Screen.
  bool offscreen = false;
  GpuTarget window;

  GLuint WindowFramebuffer() {
    if (!offscreen) return 0;
    if (!window.fbo || window.width != Screen::width() || window.height != Screen::height()) {
      MakeTarget(window, Screen::width(), Screen::height(), true);
      glGenFramebuffers(1, &window.flatFbo);
      glBindFramebuffer(GL_FRAMEBUFFER, window.flatFbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, window.color, 0);
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &window.flatFbo);
        window.flatFbo = 0;
      }
      glBindFramebuffer(GL_FRAMEBUFFER, window.fbo);
    }
    return window.fbo;
  }
  // The window's picture without its depth buffer, for what draws without depth (the copy of
  // a scaled view, the interface). llvmpipe has a much cheaper rasteriser for a framebuffer
  // with no depth buffer: whole-window textured rectangles and interface quads are drawn
  // as spans instead of being shaded in 4x4 blocks with a depth test. The window's own
  // framebuffer (not off screen) keeps the one it has.
  GLuint WindowColorFramebuffer() {
    const GLuint fbo = WindowFramebuffer();
    return offscreen && window.flatFbo ? window.flatFbo : fbo;
  }
  std::unordered_map<uint64_t, GpuMesh> meshes;
  std::unordered_map<uint64_t, GpuClouds> clouds;  // by mesh
  CloudCover cover;
  std::unordered_map<uint64_t, GpuTexture> textures;
  std::unordered_map<uint64_t, GpuTarget> targets;
  GpuTarget scene;  // the 3D view at render scale
  // Framebuffer kinds (the window's own, ours with depth, ours without) whose pipeline
  // states have been drawn once.
  bool warmed[3] = {false, false, false};
  GLuint warmVao = 0, warmVbo = 0;
  Texture2D warmTexture{1, 1};
  bool sceneDrawn = false;
  GLuint white = 0;
  GLuint dynVao = 0, dynVbo = 0, dynEbo = 0;
  std::vector<PackedVertex> scratch;
  GlStateCache state;

  void Upload(const Mesh& m, GpuMesh& g) {
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ebo);
      glBindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
      SetupVertexLayout();
    } else {
      glBindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    const size_t n = m.vertices().size();
    scratch.resize(n);
    const auto& nor = m.normals();
    const auto& col = m.colors();
    const auto& uv = m.uv();
    // Missing or short attribute lists read as no normal (drawn fully lit), white and (0, 0).
    for (size_t i = 0; i < n; ++i) {
      PackedVertex& v = scratch[i];
      const Vector3& p = m.vertices()[i];
      v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
      Vector3 nn = i < nor.size() ? nor[i] : Vector3(0);
      v.normal[0] = nn.x, v.normal[1] = nn.y, v.normal[2] = nn.z;
      Color32 c = i < col.size() ? col[i] : Color32(255, 255, 255, 255);
      v.color[0] = c.r, v.color[1] = c.g, v.color[2] = c.b, v.color[3] = c.a;
      Vector2 t = i < uv.size() ? uv[i] : Vector2(0);
      v.uv[0] = t.x, v.uv[1] = t.y;
    }
    glBufferData(GL_ARRAY_BUFFER, n * sizeof(PackedVertex), scratch.data(), GL_STATIC_DRAW);
    std::vector<uint32_t> all;
    g.submeshes.clear();
    for (int s = 0; s < m.subMeshCount(); ++s) {
      const auto& tris = m.GetTriangles(s);
      // Vertices may have shrunk under triangles set earlier; an index past the buffer
      // would make the GPU read foreign memory, so such a submesh is not drawn.
      bool inRange = true;
      for (uint32_t i : tris)
        if (i >= n) inRange = false;
      if (!inRange) {
        Log::Error(fmt::format("Mesh {}: submesh {} points past its {} vertices; not drawn",
                               m.name, s, n));
        g.submeshes.push_back({all.size(), 0});
        continue;
      }
      g.submeshes.push_back({all.size(), tris.size()});
      all.insert(all.end(), tris.begin(), tris.end());
    }
    g.clusters.assign(g.submeshes.size(), MeshClusters());
    g.clusterBase.assign(g.submeshes.size(), 0);
    for (int s = 0; s < m.subMeshCount(); ++s) {
      if (g.submeshes[s].second == 0) continue;
      g.clusters[s] = MeshClusters::Build(m.vertices(), m.GetTriangles(s));
      g.clusterBase[s] = all.size();
      all.insert(all.end(), g.clusters[s].indices().begin(), g.clusters[s].indices().end());
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, all.size() * sizeof(uint32_t), all.data(),
                 GL_STATIC_DRAW);
    g.version = m.version();
    state.vao = g.vao;
  }

  GLuint Texture(const Texture2D* t) {
    if (!t) return white;
    GpuTexture& g = textures[t->id()];
    if (g.tex && g.version == t->version()) return g.tex;
    if (!g.tex) glGenTextures(1, &g.tex);
    glBindTexture(GL_TEXTURE_2D, g.tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, t->GetPixels32().data());
    GLint f = t->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.version = t->version();
    state.texture = g.tex;
    return g.tex;
  }

  // Picks the material's program; false if it did not build.
  bool SetMaterial(const Material& m, const Texture2D* overrideTexture) {
    const Texture2D* tex = overrideTexture ? overrideTexture : m.mainTexture.get();
    int mode = m.shader == ShaderKind::Unlit ? 1 : m.shader == ShaderKind::Clouds ? 2 : 0;
    Program& p = programs[mode][tex ? 1 : 0];
    if (!p.id) return false;
    if (current != &p) {
      glUseProgram(p.id);
      current = &p;
      Graphics::CountStateChanges();
    }
    if (p.passSeen != passId) {
      p.passSeen = passId;
      p.material = nullptr;
      glUniformMatrix4fv(p.u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
      glUniform3f(p.u.sunDirection, sunDirection.x, sunDirection.y, sunDirection.z);
      glUniform3f(p.u.sunColor, sunColor.r, sunColor.g, sunColor.b);
      glUniform3f(p.u.ambient, ambient.r, ambient.g, ambient.b);
      glUniform3f(p.u.cameraPosition, cameraPosition.x, cameraPosition.y, cameraPosition.z);
      glUniform1i(p.u.texture, 0);
    }
    // Opaque items come sorted by material, so runs of one material set its values once.
    if (p.material != &m) {
      p.material = &m;
      Color c = m.color();
      glUniform4f(p.u.color, c.r, c.g, c.b, c.a);
      glUniform1f(p.u.puddlesScale, m.GetFloat("_puddlesScale"));
      glUniform1f(p.u.puddlesFactor, m.GetFloat("_puddlesFactor"));
      glUniform1f(p.u.scale, m.GetFloat("_Scale"));
      glUniform1f(p.u.facetShade, m.GetFloat("_facetShade"));
    }
    if (tex) state.BindTexture(Texture(tex));
    state.Cull(m.cullBackFaces);
    state.Blend(m.blend == BlendMode::Transparent);
    return true;
  }

  // Software drivers (llvmpipe here, and some phone drivers) compile the machine code of a
  // program for each pipeline state the first time a draw uses it: tens of milliseconds on
  // the main thread, in the frame where clouds or a translucent marker first come into view.
  // One triangle outside the view per program and blend mode, drawn when a framebuffer kind
  // is first used, pays for all of them at once while the game starts.
  void WarmUp(int kind) {
    if (warmed[kind]) return;
    warmed[kind] = true;
    if (!warmVao) {
      glGenVertexArrays(1, &warmVao);
      glGenBuffers(1, &warmVbo);
      glBindVertexArray(warmVao);
      glBindBuffer(GL_ARRAY_BUFFER, warmVbo);
      SetupVertexLayout();
      // Beyond the far plane of any projection: clipped away, nothing is drawn.
      PackedVertex v[3] = {};
      for (int i = 0; i < 3; ++i) {
        v[i].position[0] = static_cast<float>(i);
        v[i].position[1] = static_cast<float>(i == 2);
        v[i].position[2] = 1e6f;
        v[i].normal[1] = 1;
      }
      glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STATIC_DRAW);
    }
    // The states the game draws with: lit and unlit surfaces, both ways; textured unlit
    // sprites (particles, lines); translucent clouds.
    struct Use {
      ShaderKind shader;
      bool textured;
      BlendMode blend;
    };
    const Use uses[] = {{ShaderKind::Lit, false, BlendMode::Opaque},
                        {ShaderKind::Lit, false, BlendMode::Transparent},
                        {ShaderKind::Unlit, false, BlendMode::Opaque},
                        {ShaderKind::Unlit, false, BlendMode::Transparent},
                        {ShaderKind::Unlit, true, BlendMode::Opaque},
                        {ShaderKind::Unlit, true, BlendMode::Transparent},
                        {ShaderKind::Clouds, false, BlendMode::Transparent}};
    Material material;
    const Matrix4 model(1.0f);
    const glm::mat3 normal(1.0f);
    for (const Use& use : uses) {
      material.shader = use.shader;
      material.blend = use.blend;
      // A white texel stands in for a texture; the state is what counts.
      if (!SetMaterial(material, use.textured ? &warmTexture : nullptr)) continue;
      glUniformMatrix4fv(current->u.model, 1, GL_FALSE, glm::value_ptr(model));
      glUniformMatrix3fv(current->u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
      state.BindVertexArray(warmVao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    state.Forget();
    current = nullptr;
    for (auto& row : programs)
      for (Program& p : row) p.material = nullptr;  // `material` is gone after this
  }

  void DrawItem(const sv::DrawItem& item) {
    GpuMesh& g = meshes[item.mesh->id()];
    if (g.version != item.mesh->version()) Upload(*item.mesh, g);
    if (item.submesh >= static_cast<int>(g.submeshes.size())) return;
    auto [first, count] = g.submeshes[item.submesh];
    if (count == 0) return;
    if (!SetMaterial(*item.material, nullptr)) return;
    glUniformMatrix4fv(current->u.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(current->u.normalMatrix, 1, GL_FALSE, glm::value_ptr(nm));
    state.BindVertexArray(g.vao);
    if (item.material->shader == ShaderKind::Clouds) {
      DrawClouds(item, g);
      return;
    }
    const MeshClusters& clusters = g.clusters[item.submesh];
    if (!clusters.empty() && item.material->blend != BlendMode::Transparent) {
      clusters.Visible(item.model, frustum, cameraPosition,
                       item.material->cullBackFaces && perspective, ranges);
      for (auto [at, n] : ranges) {
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n), GL_UNSIGNED_INT,
                       (void*)((g.clusterBase[item.submesh] + at) * sizeof(uint32_t)));
        Graphics::CountDraw(n / 3);
      }
      return;
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   (void*)(first * sizeof(uint32_t)));
    Graphics::CountDraw(count / 3);
  }

  void DrawClouds(const sv::DrawItem& item, const GpuMesh& g) {
    GpuClouds& c = clouds[item.mesh->id()];
    const float scale = item.material->GetFloat("_Scale");
    if (!c.vao) {
      glGenVertexArrays(1, &c.vao);
      glGenBuffers(1, &c.cover);
      glGenBuffers(1, &c.ebo);
      state.BindVertexArray(c.vao);
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
      SetupVertexLayout();
      glBindBuffer(GL_ARRAY_BUFFER, c.cover);
      glEnableVertexAttribArray(4);
      glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, sizeof(float), nullptr);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.ebo);
    }
    state.BindVertexArray(c.vao);
    if (c.version != g.version || c.submesh != item.submesh || c.model != item.model ||
        c.scale != scale) {
      cover.Compute(*item.mesh, item.submesh, item.model, scale);
      glBindBuffer(GL_ARRAY_BUFFER, c.cover);
      glBufferData(GL_ARRAY_BUFFER, cover.cover.size() * sizeof(float), cover.cover.data(),
                   GL_DYNAMIC_DRAW);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, cover.triangles.size() * sizeof(uint32_t),
                   cover.triangles.data(), GL_DYNAMIC_DRAW);
      c.version = g.version;
      c.submesh = item.submesh;
      c.model = item.model;
      c.scale = scale;
      c.count = static_cast<GLsizei>(cover.triangles.size());
    }
    if (c.count == 0) return;
    glDrawElements(GL_TRIANGLES, c.count, GL_UNSIGNED_INT, nullptr);
    Graphics::CountDraw(c.count / 3);
  }

  void DrawDynamic(const DynamicBatch& b) {
    if (b.indices.empty()) return;
    if (!SetMaterial(*b.material, b.texture)) return;
    Matrix4 id(1.0f);
    glUniformMatrix4fv(current->u.model, 1, GL_FALSE, glm::value_ptr(id));
    glm::mat3 nm(1.0f);
    glUniformMatrix3fv(current->u.normalMatrix, 1, GL_FALSE, glm::value_ptr(nm));
    scratch.resize(b.vertices.size());
    for (size_t i = 0; i < b.vertices.size(); ++i) {
      const DynamicVertex& d = b.vertices[i];
      PackedVertex& v = scratch[i];
      v.position[0] = d.position.x, v.position[1] = d.position.y, v.position[2] = d.position.z;
      v.normal[0] = v.normal[1] = v.normal[2] = 0;
      v.color[0] = d.color.r, v.color[1] = d.color.g, v.color[2] = d.color.b,
      v.color[3] = d.color.a;
      v.uv[0] = d.uv.x, v.uv[1] = d.uv.y;
    }
    state.BindVertexArray(dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
    glBufferData(GL_ARRAY_BUFFER, scratch.size() * sizeof(PackedVertex), scratch.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, b.indices.size() * sizeof(uint32_t), b.indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indices.size()), GL_UNSIGNED_INT,
                   nullptr);
    Graphics::CountDraw(b.indices.size() / 3);
  }
};

GlGraphicsDevice::GlGraphicsDevice(bool gles) : impl_(std::make_unique<Impl>()) {
  Impl& d = *impl_;
  d.gles = gles;
  const char* modes[3] = {"", "#define UNLIT\n", "#define CLOUDS\n"};
  for (int m = 0; m < 3; ++m)
    for (int t = 0; t < 2; ++t) {
      Program& p = d.programs[m][t];
      p.id = BuildProgram(gles, std::string(modes[m]) + (t ? "#define TEXTURED\n" : ""));
      if (!p.id) continue;
      auto loc = [&](const char* n) { return glGetUniformLocation(p.id, n); };
      p.u = {loc("uModel"),     loc("uViewProjection"), loc("uNormalMatrix"), loc("uColor"),
             loc("uSunDirection"), loc("uSunColor"),  loc("uAmbient"),      loc("uTexture"),
             loc("uPuddlesScale"), loc("uPuddlesFactor"), loc("uScale"), loc("uFacetShade"),
             loc("uCameraPosition")};
    }
  d.upscale = BuildGlProgram(ShaderPrelude(gles, "") + kUpscaleVertexShader,
                             ShaderPrelude(gles, "") + kUpscaleFragmentShader, "Upscale shader");
  glGenVertexArrays(1, &d.upscaleVao);
  glGenTextures(1, &d.white);
  glBindTexture(GL_TEXTURE_2D, d.white);
  const uint8_t px[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenVertexArrays(1, &d.dynVao);
  glGenBuffers(1, &d.dynVbo);
  glGenBuffers(1, &d.dynEbo);
  glBindVertexArray(d.dynVao);
  glBindBuffer(GL_ARRAY_BUFFER, d.dynVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.dynEbo);
  SetupVertexLayout();
  glBindVertexArray(0);
}

GlGraphicsDevice::~GlGraphicsDevice() {
  Impl& d = *impl_;
  for (auto& [id, g] : d.meshes) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ebo);
  }
  for (auto& [id, c] : d.clouds) DeleteClouds(c);
  for (auto& [id, t] : d.textures) glDeleteTextures(1, &t.tex);
  for (auto& [id, t] : d.targets) DeleteTarget(t);
  DeleteTarget(d.scene);
  DeleteTarget(d.window);
  glDeleteTextures(1, &d.white);
  if (d.warmVao) glDeleteVertexArrays(1, &d.warmVao);
  if (d.warmVbo) glDeleteBuffers(1, &d.warmVbo);
  glDeleteVertexArrays(1, &d.dynVao);
  glDeleteBuffers(1, &d.dynVbo);
  glDeleteBuffers(1, &d.dynEbo);
  for (auto& row : d.programs)
    for (auto& p : row)
      if (p.id) glDeleteProgram(p.id);
  if (d.upscale) glDeleteProgram(d.upscale);
  if (d.upscaleVao) glDeleteVertexArrays(1, &d.upscaleVao);
}

void GlGraphicsDevice::SetOffscreenWindow(bool offscreen) { impl_->offscreen = offscreen; }

bool GlGraphicsDevice::ok() const {
  for (auto& row : impl_->programs)
    for (auto& p : row)
      if (!p.id) return false;
  return true;
}

void GlGraphicsDevice::BeginFrame() {
  Impl& d = *impl_;
  if (!d.warmed[1]) {
    // While the game starts: our framebuffers (the scaled view, icons) and the window's own,
    // so that neither a first change of render scale nor a first icon stalls play.
    GpuTarget tiny;
    if (MakeTarget(tiny, 4, 4, true)) {
      glViewport(0, 0, 4, 4);
      glEnable(GL_DEPTH_TEST);
      d.WarmUp(1);
    }
    DeleteTarget(tiny);
    if (!d.offscreen) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      d.WarmUp(0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, d.WindowFramebuffer());
    glBindVertexArray(0);
    glUseProgram(0);
  }
  for (uint64_t id : Mesh::TakeReleased()) {
    auto it = d.meshes.find(id);
    if (it == d.meshes.end()) continue;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ebo);
    d.meshes.erase(it);
    if (auto c = d.clouds.find(id); c != d.clouds.end()) {
      DeleteClouds(c->second);
      d.clouds.erase(c);
    }
  }
  for (uint64_t id : Texture2D::TakeReleased()) {
    auto it = d.textures.find(id);
    if (it == d.textures.end()) continue;
    glDeleteTextures(1, &it->second.tex);
    d.textures.erase(it);
  }
  for (uint64_t id : RenderTexture::TakeReleased()) {
    auto it = d.targets.find(id);
    if (it == d.targets.end()) continue;
    DeleteTarget(it->second);
    d.targets.erase(it);
  }
}

void GlGraphicsDevice::DrawPass(const CameraPass& pass) {
  Impl& d = *impl_;
  int w, h;
  if (pass.target) {
    GpuTarget& t = d.targets[pass.target->id()];
    if (!t.fbo && !MakeTarget(t, pass.target->width(), pass.target->height(),
                              pass.target->depth() > 0))
      return;
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    w = t.width;
    h = t.height;
  } else {
    float s = RenderSettings::renderScale();
    w = std::max(1, static_cast<int>(Screen::width() * s + 0.5f));
    h = std::max(1, static_cast<int>(Screen::height() * s + 0.5f));
    d.direct = w == Screen::width() && h == Screen::height();
    if (d.direct) {
      // At full scale the off-screen copy would only cost a full-screen blit.
      glBindFramebuffer(GL_FRAMEBUFFER, d.WindowFramebuffer());
    } else {
      if (d.scene.width != w || d.scene.height != h || !d.scene.fbo)
        if (!MakeTarget(d.scene, w, h, true)) return;
      glBindFramebuffer(GL_FRAMEBUFFER, d.scene.fbo);
    }
    d.sceneDrawn = true;
  }
  glViewport(0, 0, w, h);
  // The interface's overlay leaves its own state behind (scissor, blending); reset what
  // this pass relies on.
  glDisable(GL_SCISSOR_TEST);
  glBlendEquation(GL_FUNC_ADD);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  GLbitfield clear = 0;
  if (pass.clearColor) {
    glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  if (pass.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
  if (clear) glClear(clear);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Front faces wind clockwise in the left-handed world; the z mirror in the view matrix
  // keeps that winding clockwise on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  ++d.passId;
  d.state.Forget();
  d.viewProjection = pass.projection * pass.view;
  d.frustum = Frustum(d.viewProjection);
  d.cameraPosition = pass.cameraPosition;
  d.perspective = pass.projection[2][3] != 0;
  d.sunDirection = pass.sunDirection;
  d.sunColor = pass.sunColor;
  d.ambient = pass.ambient;
  // Our framebuffers hold RGBA8 with a 24-bit depth buffer (or none); the window's own may
  // be another format, and the driver's compiled programs go with the format.
  const bool ours = pass.target || !d.direct || d.offscreen;
  d.WarmUp(!ours ? 0 : (!pass.target || pass.target->depth() > 0) ? 1 : 2);
  for (auto& item : pass.opaque) d.DrawItem(item);
  for (auto& item : pass.transparent) d.DrawItem(item);
  for (auto& b : pass.dynamic) d.DrawDynamic(b);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glUseProgram(0);
  d.current = nullptr;
}

void GlGraphicsDevice::EndFrame() {
  Impl& d = *impl_;
  // A view drawn straight in leaves the window's framebuffer bound: switching it for the
  // interface alone would split llvmpipe's frame in two, with no gain measured at scale 1.
  const GLuint windowFbo =
      d.sceneDrawn && d.direct ? d.WindowFramebuffer() : d.WindowColorFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, windowFbo);
  glViewport(0, 0, Screen::width(), Screen::height());
  glDisable(GL_SCISSOR_TEST);
  // The scene, drawn straight in or scaled up, covers the whole window; only a frame
  // without one needs a clear.
  if (!d.sceneDrawn) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (d.sceneDrawn && !d.direct && d.scene.fbo) {
    // Reading the scene's picture waits for the rasteriser to finish it: driver time.
    FrameProfile::Scope driver(FramePhase::Driver);
    // Drawn as a rectangle rather than with glBlitFramebuffer: llvmpipe's blit is a
    // full-window draw of its own through its generic path (a third less CPU this way, the
    // same bytes), and it stalls the main thread until the view is rasterised.
    if (d.upscale) {
      glDisable(GL_BLEND);
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_CULL_FACE);
      glUseProgram(d.upscale);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, d.scene.color);
      glBindVertexArray(d.upscaleVao);
      glDrawArrays(GL_TRIANGLES, 0, 6);
      glBindVertexArray(0);
      glUseProgram(0);
    } else {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, d.scene.fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFbo);
      glBlitFramebuffer(0, 0, d.scene.width, d.scene.height, 0, 0, Screen::width(),
                        Screen::height(), GL_COLOR_BUFFER_BIT, GL_LINEAR);
      glBindFramebuffer(GL_FRAMEBUFFER, windowFbo);
    }
  }
  d.sceneDrawn = false;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  Graphics::overlay.Invoke();
  std::string shot = Graphics::TakeScreenshotRequest();
  if (!shot.empty()) SaveScreenshot(shot);
}

std::vector<uint8_t> GlGraphicsDevice::ReadPixels(const RenderTexture& target) {
  Impl& d = *impl_;
  std::vector<uint8_t> out(static_cast<size_t>(target.width()) * target.height() * 4, 0);
  auto it = d.targets.find(target.id());
  if (it == d.targets.end()) return out;  // never rendered: transparent
  glBindFramebuffer(GL_FRAMEBUFFER, it->second.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, target.width(), target.height(), GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  glBindFramebuffer(GL_FRAMEBUFFER, impl_->WindowFramebuffer());
  return out;
}

std::vector<uint8_t> GlGraphicsDevice::ReadWindowPixels(int& width, int& height) {
  width = Screen::width();
  height = Screen::height();
  std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, impl_->WindowFramebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // The window's alpha is whatever blending left; a screenshot is opaque.
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  return px;
}

bool GlGraphicsDevice::SaveScreenshot(const std::string& path) {
  int w = 0, h = 0;
  std::vector<uint8_t> px = ReadWindowPixels(w, h);
  stbi_flip_vertically_on_write(1);
  int ok = stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4);
  stbi_flip_vertically_on_write(0);
  if (!ok) {
    Log::Error(fmt::format("Screenshot could not be written: {}", path));
    return false;
  }
  Log::Info(fmt::format("Screenshot written: {}", path));
  return true;
}

}  // namespace sv
