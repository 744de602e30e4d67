#pragma once

#include <memory>
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace sv {

class Camera;

// What a camera sees of one renderer, handed to Collect.
struct CameraView {
  const Camera* camera;
  Vector3 position;
  Vector3 right, up, forward;
};

// Base of everything drawn in the 3D view. Disabling the component hides it.
// `isVisible` is true when some camera's view volume held the renderer's bounds in the
// last rendered frame.
class Renderer : public Component {
 public:
  std::vector<std::shared_ptr<Material>> sharedMaterials;

  std::shared_ptr<Material> sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
  }
  void SetSharedMaterial(std::shared_ptr<Material> m) { sharedMaterials.assign(1, std::move(m)); }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    sharedMaterials = std::move(m);
  }

  bool isVisible() const { return isVisible_; }
  // World-space box around what is drawn.
  virtual Bounds bounds() const = 0;

  static const std::vector<Renderer*>& All();

  void OnEnable() override;
  void OnDisable() override;

  // Pipeline side.
  virtual void Collect(const CameraView& view, CameraPass& pass) = 0;
  void SetVisibleFlag(bool v) { isVisible_ = v; }

 private:
  bool isVisible_ = false;
};

}  // namespace sv
