/*
 * Runs a frame: RenderFrame clears the counters, fires beforeRender, then builds a CameraPass for
 * the off-screen cameras and after them the main one, and hands it to the current device.
 * BuildPass does the culling and lets the renderers in view add their own draw items. The device,
 * the counters and the pending screenshot path are file-level state shared by the static methods.
 * The null device at the end counts the same load but draws nothing.
 */
#include "platform/render/Graphics.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/GameObject.h"

namespace sv {
namespace {
// Built on first use and never left empty: SetDevice swaps a null argument for a null device, so
// callers may dereference without a check.
std::unique_ptr<GraphicsDevice>& Device() {
  static std::unique_ptr<GraphicsDevice> d = std::make_unique<NullGraphicsDevice>();
  return d;
}
Graphics::Stats stats;
std::string screenshotRequest;
int screenshotCounter = 0;

// Besides returning the pass, this sets visible flags and counts drawn and culled renderers, which
// is why RenderFrame calls it for a hidden view and drops the result.
CameraPass BuildPass(const Camera& cam) {
  CameraPass pass;
  pass.target = cam.targetTexture.get();
  pass.clearColor = cam.clearFlags == CameraClearFlags::SolidColor;
  pass.clearDepth = cam.clearFlags != CameraClearFlags::Nothing;
  pass.background = cam.backgroundColor;
  pass.view = cam.worldToCameraMatrix();
  pass.projection = cam.projectionMatrix();
  const Transform& t = cam.transform();
  pass.cameraPosition = t.position();
  pass.sunDirection = RenderSettings::EffectiveSunDirection();
  pass.sunColor = RenderSettings::EffectiveSunColor();
  pass.ambient = RenderSettings::ambientLight;

  CameraView view{&cam, pass.cameraPosition, t.right(), t.up(), t.forward()};
  Frustum frustum(pass.projection * pass.view);
  for (Renderer* r : Renderer::All()) {
    if (!r->isActiveAndEnabled()) continue;
    // Masking with 31 keeps the shift within 32 bits: layer 5 tests bit 5, and layer 33 wraps
    // round to bit 1.
    if (!(cam.cullingMask & (1u << (r->gameObject().layer & 31)))) continue;
    if (!frustum.Intersects(r->bounds())) {
      ++stats.culled;
      continue;
    }
    // Only raised here. RenderFrame lowers the flags once before the first pass, so a renderer
    // seen by one camera stays visible when a later one culls it.
    r->SetVisibleFlag(true);
    ++stats.drawn;
    r->Collect(view, pass);
  }
  auto far = [](auto& a, auto& b) { return a.distance > b.distance; };
  // Farthest first, so blended surfaces go over what lies behind them; the stable sort keeps
  // Collect order at equal distances.
  std::stable_sort(pass.transparent.begin(), pass.transparent.end(), far);
  std::stable_sort(pass.dynamic.begin(), pass.dynamic.end(), far);
  // Queue decides first; within a queue, equal material pointers end up side by side, which saves
  // state switches. The order between different materials follows their addresses and may change
  // from run to run.
  std::stable_sort(pass.opaque.begin(), pass.opaque.end(), [](auto& a, auto& b) {
    if (a.material->renderQueue != b.material->renderQueue)
      return a.material->renderQueue < b.material->renderQueue;
    return a.material < b.material;
  });
  return pass;
}

void Draw(const Camera& cam) {
  CameraPass pass = BuildPass(cam);
  // Remembers the clear colour for the null device's ReadPixels; a pass that does not clear colour
  // keeps the earlier one.
  if (pass.target) const_cast<RenderTexture*>(pass.target)->lastClear =
      pass.clearColor ? Color32::From(pass.background) : pass.target->lastClear;
  ++stats.passes;
  Device()->DrawPass(pass);
}
}  // namespace

GraphicsDevice& Graphics::device() { return *Device(); }
void Graphics::SetDevice(std::unique_ptr<GraphicsDevice> device) {
  Device() = device ? std::move(device) : std::make_unique<NullGraphicsDevice>();
}
const Graphics::Stats& Graphics::stats() { return sv::stats; }
void Graphics::CountDraw(size_t triangles) {
  ++sv::stats.drawCalls;
  sv::stats.triangles += triangles;
}
void Graphics::CountStateChanges(int n) { sv::stats.stateChanges += n; }

void Graphics::RenderFrame() {
  sv::stats = {};
  // Lowered before the event, or a view hidden once would stay hidden.
  viewHidden = false;
  beforeRender.Invoke();
  Device()->BeginFrame();
  for (Renderer* r : Renderer::All()) r->SetVisibleFlag(false);
  // Off-screen cameras first, so the screen camera may show what they drew.
  std::vector<Camera*> cams = Camera::allCameras();
  for (Camera* c : cams)
    if (c->targetTexture) Draw(*c);
  if (Camera* main = Camera::main()) {
    if (viewHidden)
      BuildPass(*main);
    else
      Draw(*main);
  }
  Device()->EndFrame();
}

// Adds to the current counters and visible flags instead of clearing them, and neither fires
// beforeRender nor ends the frame.
void Graphics::RenderCamera(Camera& camera) {
  Device()->BeginFrame();
  Draw(camera);
}

void Graphics::RequestScreenshot(const std::string& path) { screenshotRequest = path; }
std::string Graphics::TakeScreenshotRequest() {
  std::string s;
  // The swap empties the request, so it is answered once; a second request made before that
  // replaces the first.
  s.swap(screenshotRequest);
  if (!s.empty()) sv::stats.screenshot = true;
  return s;
}

std::string Graphics::NextScreenshotPath() {
  namespace fs = std::filesystem;
  for (;;) {
    // The counter also moves past names already taken: with 1 and 2 on disk, the first call
    // returns 3 and the next tries 4.
    fs::path p = fs::path(screenshotDir) / fmt::format("starvane-{}.png", ++screenshotCounter);
    if (!fs::exists(p)) return p.string();
  }
}

void Graphics::Reset() {
  SetDevice(nullptr);
  overlay.Clear();
  beforeRender.Clear();
  viewHidden = false;
  screenshotRequest.clear();
  sv::stats = {};
  RenderSettings::Reset();
}

void NullGraphicsDevice::DrawPass(const CameraPass& pass) {
  // Counted as the GL device would issue them, so headless runs report the same load.
  for (const auto* list : {&pass.opaque, &pass.transparent})
    for (const DrawItem& item : *list)
      Graphics::CountDraw(item.mesh->GetTriangles(item.submesh).size() / 3);
  for (const DynamicBatch& b : pass.dynamic)
    if (!b.indices.empty()) Graphics::CountDraw(b.indices.size() / 3);
  ++passCount;
  // The copy still holds the target as a raw pointer, good only while that texture lives.
  lastPass = pass;
}

void NullGraphicsDevice::EndFrame() {
  // Nothing was uploaded, so released meshes and textures have nothing to free; the lists
  // must still be emptied, or a long headless run keeps every id it ever released.
  Mesh::TakeReleased();
  Texture2D::TakeReleased();
  RenderTexture::TakeReleased();
  std::string shot = Graphics::TakeScreenshotRequest();
  if (!shot.empty()) SaveScreenshot(shot);
}

std::vector<uint8_t> NullGraphicsDevice::ReadPixels(const RenderTexture& target) {
  std::vector<uint8_t> out(static_cast<size_t>(target.width()) * target.height() * 4);
  for (size_t i = 0; i < out.size(); i += 4) {
    out[i] = target.lastClear.r;
    out[i + 1] = target.lastClear.g;
    out[i + 2] = target.lastClear.b;
    out[i + 3] = target.lastClear.a;
  }
  return out;
}

bool NullGraphicsDevice::SaveScreenshot(const std::string& path) {
  Log::Info(fmt::format("Screenshot not written (no renderer): {}", path));
  return false;
}

}  // namespace sv
