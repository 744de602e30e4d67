#pragma once

#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Component.h"

namespace sv {

class Camera;
class Prefab;
class Scene;

// Turns object templates into icons: an instance of the template is put on the icon layer
// in a separate, empty scene, framed by an orthographic camera from its bounds, rendered once
// into a transparent target, and read back. Buildings without a picture and every item get
// their icons this way. The scene and camera are made on first use and kept until
// DestroyCamera(), which callers run once they have made their icons.
//
// A template with an IconView (on its root or a child) is turned by the view's rotation for
// the shot.
//
// With no graphics device (headless runs, tests) nothing can be drawn; the icon is then a
// round tile in the placeholder colour, and the log says so once.
class IconRenderer : public Component {
 public:
  static constexpr int kIconSize = 256;
  // The render layer reserved for icon rendering: no other camera draws it, nothing else
  // lives on it.
  static constexpr int kIconLayer = 31;
  static constexpr const char* kSceneName = "IconRenderer";

  static inline IconRenderer* instance = nullptr;

  // The template's icon, 256 x 256, as a sprite over the whole image, pivot at the centre.
  static std::shared_ptr<Sprite> GetSpriteFromTemplate(const Prefab& prefab,
                                                       Color placeholder = Color(0.6f, 0.6f, 0.6f));
  // The same at any size (at least 1 x 1). A template without renderers gives a fully
  // transparent image; an unknown template (logged by the registry) the placeholder.
  static std::shared_ptr<Texture2D> RenderTemplate(const Prefab& prefab, int width, int height,
                                                   Color placeholder);
  // Releases the camera and unloads the rendering scene; the next icon makes new ones.
  static void DestroyCamera();
  // The rendering scene and camera while they exist (null otherwise).
  static Scene* rendererScene();
  static Camera* camera();

  // Writes an image as PNG (top row first, as image viewers expect). False, logged, when the
  // file cannot be written.
  static bool WritePng(const Texture2D& texture, const std::string& path);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace sv
