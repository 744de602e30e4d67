/*
 * Turns a prefab into a picture: it builds the model in a scratch scene, frames it with a disabled
 * orthographic camera and copies the result into a texture. RenderTemplate makes the scene and
 * camera on first need and keeps them for later calls. Without a template or a graphics device it
 * returns a drawn disc instead. DestroyCamera drops both, and the next render makes them anew.
 */
#include "widgets/IconRenderer.h"

#include <algorithm>
#include <cmath>


#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "widgets/IconView.h"

namespace sv {
namespace {

// Kept here rather than on the component: the operations are class-wide and work before
// any IconRenderer exists (the building menu may ask first).
Scene* scratchScene = nullptr;
Ref<Camera> iconCamera;
bool warnedHeadless = false;

constexpr int kMaxSide = 4096;

// Looks for the address among the current scenes and never reads through the argument, which may
// point to a scene that is already gone.
bool IsLive(Scene* scene) {
  if (!scene) return false;
  for (const auto& s : SceneManager::Scenes())
    if (s.get() == scene) return s->isLoaded();
  return false;
}

Scene* EnsureScene() {
  if (!IsLive(scratchScene)) {
    scratchScene = SceneManager::CreateScene(IconRenderer::kSceneName);
    // The old camera belonged to the lost scene; forgetting it makes EnsureCamera build one in the
    // new scene.
    iconCamera.Reset();
  }
  return scratchScene;
}

GameObject* CreateIn(Scene* scene, const std::string& name, bool active) {
  Scene* previous = SceneManager::GetActiveScene();
  // The scratch scene is active only while the object is created. Without the switch back, objects
  // the game creates next would land in it.
  SceneManager::SetActiveScene(scene);
  GameObject* go = GameObject::Create(name, nullptr, active);
  SceneManager::SetActiveScene(previous);
  return go;
}

Camera* EnsureCamera(Scene* scene) {
  if (iconCamera) return iconCamera.get();
  // Created inactive so that the camera is already disabled when its object becomes active.
  GameObject* go = CreateIn(scene, "IconCamera", false);
  Camera* cam = go->AddComponent<Camera>();
  // Rendered on demand only: an enabled camera would draw every frame, or become the
  // screen camera once its target is released.
  cam->SetEnabled(false);
  go->SetActive(true);
  iconCamera.Reset(cam);
  return cam;
}

void SetLayerRecursively(GameObject& go, int layer) {
  go.layer = layer;
  for (Transform* child : go.transform().children()) SetLayerRecursively(child->gameObject(), layer);
}

// Draws an opaque disc on a transparent ground and ignores the alpha of the given colour. At 100
// by 100 the radius is 42 pixels, and the darker rim begins about 37 pixels from the centre.
// Distances are taken from pixel centres, which keeps the disc symmetric.
std::shared_ptr<Texture2D> Placeholder(int width, int height, Color colour) {
  auto texture = std::make_shared<Texture2D>(width, height);
  const Color32 fill = Color32::From(Color(colour.r, colour.g, colour.b, 1.0f));
  const Color32 rim = Color32::From(Color(colour.r * 0.7f, colour.g * 0.7f, colour.b * 0.7f, 1.0f));
  const float cx = width * 0.5f, cy = height * 0.5f;
  const float radius = 0.42f * static_cast<float>(std::min(width, height));
  std::vector<Color32> px(static_cast<size_t>(width) * height, Color32(0, 0, 0, 0));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      if (d <= radius) px[static_cast<size_t>(y) * width + x] = d > radius * 0.88f ? rim : fill;
    }
  texture->SetPixels32(std::move(px));
  texture->Apply();
  return texture;
}

}  // namespace

void IconRenderer::Awake() { instance = this; }

void IconRenderer::OnDestroy() {
  // A newer copy may have taken the place in Awake, and the end of an older one must not clear it.
  if (instance == this) instance = nullptr;
}

Scene* IconRenderer::rendererScene() { return IsLive(scratchScene) ? scratchScene : nullptr; }

Camera* IconRenderer::camera() { return iconCamera.get(); }

std::shared_ptr<Sprite> IconRenderer::GetSpriteFromTemplate(const Prefab& prefab, Color placeholder) {
  auto texture = RenderTemplate(prefab, kIconSize, kIconSize, placeholder);
  return Sprite::Create(texture, 0, 0, static_cast<float>(kIconSize), static_cast<float>(kIconSize),
                        {0.5f, 0.5f});
}

std::shared_ptr<Texture2D> IconRenderer::RenderTemplate(const Prefab& prefab, int width, int height,
                                                        Color placeholder) {
  // Zero and negative sizes become 1, so the aspect below never divides by zero.
  width = std::clamp(width, 1, kMaxSide);
  height = std::clamp(height, 1, kMaxSide);
  if (!Templates::Has(prefab.name())) {
    Log::Error("Template not found: " + prefab.name());
    return Placeholder(width, height, placeholder);
  }
  if (Graphics::isNull()) {
    if (!warnedHeadless) {
      Log::Warning("IconRenderer: no graphics device, icons are drawn as colour tiles");
      warnedHeadless = true;
    }
    return Placeholder(width, height, placeholder);
  }

  Scene* scene = EnsureScene();
  auto target = std::make_shared<RenderTexture>(width, height, 24);

  // Built under an inactive holder so nothing of it wakes up before it is on the icon layer.
  GameObject* holder = CreateIn(scene, "IconHolder", false);
  // This local hides the class's static instance for the rest of the method.
  GameObject* instance = Instantiate(prefab, &holder->transform());
  if (!instance) {
    DestroyImmediate(holder);
    return Placeholder(width, height, placeholder);
  }
  SetLayerRecursively(*instance, kIconLayer);
  // The model must leave the holder before the holder is destroyed, or it would go with it.
  instance->transform().SetParent(nullptr, false);
  instance->transform().SetPositionAndRotation(Vec3::zero(), instance->transform().rotation());
  // A rotation given by an IconView replaces the template's own.
  if (const auto* view = instance->GetComponentInChildren<IconView>(true))
    instance->transform().SetRotation(view->rotation);
  DestroyImmediate(holder);
  instance->SetActive(true);

  Camera* cam = EnsureCamera(scene);
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::clear();
  cam->cullingMask = 1u << kIconLayer;

  // A box around the origin and every renderer: a model far from its origin is still drawn
  // whole, only smaller.
  Bounds bounds(Vec3::zero(), Vec3::zero());
  for (Renderer* r : instance->GetComponentsInChildren<Renderer>()) bounds.Encapsulate(r->bounds());

  std::shared_ptr<Texture2D> texture;
  const float reach = Vec3::Magnitude(bounds.extents);
  if (reach < 1e-5f) {
    // Nothing to draw (and a camera with equal near and far planes has no projection).
    texture = std::make_shared<Texture2D>(width, height);
    texture->SetPixels32(std::vector<Color32>(static_cast<size_t>(width) * height, Color32(0, 0, 0, 0)));
  } else {
    // The distance is three times the reach, and the clip planes lie one reach either side of the
    // centre, so the box fits whichever way it is turned. Extents of (1, 2, 2) give a reach of 3,
    // a distance of 9 and planes at 6 and 12.
    const float d = 1.5f * Vec3::Magnitude(bounds.size());
    Transform& t = cam->transform();
    t.SetPosition(bounds.center - t.forward() * d);
    cam->nearClipPlane = d - reach;
    cam->farClipPlane = d + reach;
    cam->orthographic = true;
    // Both half extents fit: the height directly, the width through the aspect.
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // For extents of 2 across and 1 up, a square icon needs size 2, while one twice as wide as
    // high needs only 1. This uses world x and y, so it relies on the camera looking along z.
    cam->orthographicSize = std::max(bounds.extents.y, bounds.extents.x / aspect);
    cam->targetTexture = target;
    cam->Render();
    // The camera is kept for the next icon and must not hold on to this target.
    cam->targetTexture = nullptr;
    texture = target->ToTexture2D();
  }
  // Destroy does not remove the model at once, so it is switched off first; otherwise it could
  // show up in another icon rendered in the same frame.
  instance->SetActive(false);
  Destroy(instance);
  texture->Apply();
  return texture;
}

void IconRenderer::DestroyCamera() {
  if (Camera* cam = iconCamera.get()) Destroy(&cam->gameObject());
  iconCamera.Reset();
  // The scene may have been unloaded elsewhere, so the pointer is checked before it is used.
  if (IsLive(scratchScene)) SceneManager::UnloadScene(scratchScene);
  scratchScene = nullptr;
}

bool IconRenderer::WritePng(const Texture2D& texture, const std::string& path) {
  return texture.WritePng(path);
}

}  // namespace sv
