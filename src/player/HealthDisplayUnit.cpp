/*
 * Redraws a health bar each frame from the main camera's right and up directions, so it lies flat
 * across the view wherever the camera goes.
 */
#include "player/HealthDisplayUnit.h"

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/GameObject.h"

namespace sv {

void HealthDisplayUnit::SetFilled(float value) {
  filled_ = Mathf::Clamp01(value);
}

void HealthDisplayUnit::LateUpdate() {
  const Camera* camera = Camera::main();
  if (!camera) return;
  const Transform& eye = camera->transform();
  const Vector3 centre = transform().position() + eye.up() * lift;
  const Vector3 left = centre - eye.right() * (width * 0.5f);
  const Vector3 right = centre + eye.right() * (width * 0.5f);
  if (LineRenderer* b = back.get()) {
    b->SetPositionCount(2);
    b->SetPosition(0, left);
    b->SetPosition(1, right);
  }
  if (LineRenderer* f = fill.get()) {
    // Slightly toward the camera, so the fill is drawn over the back.
    const Vector3 nearer = -eye.forward() * 0.02f;
    f->SetPositionCount(2);
    f->SetPosition(0, left + nearer);
    // The fill grows from the left end: at 0.5 and width 1.6 it is 0.8 long. The small minimum
    // keeps its two ends from meeting when empty.
    f->SetPosition(1, left + (right - left) * std::max(filled_, 0.001f) + nearer);
    // Green when whole, through yellow to red.
    const Color c =
        filled_ > 0.5f
            ? Color::Lerp({1, 0.85f, 0.2f, 1}, {0.3f, 0.9f, 0.35f, 1}, (filled_ - 0.5f) * 2)
            : Color::Lerp({0.95f, 0.2f, 0.15f, 1}, {1, 0.85f, 0.2f, 1}, filled_ * 2);
    // Both halves of the scale meet at yellow at 0.5; 0.75 gives (0.75 - 0.5) * 2 = 0.5, midway
    // from yellow to green.
    f->startColor = f->endColor = c;
  }
}

}  // namespace sv
