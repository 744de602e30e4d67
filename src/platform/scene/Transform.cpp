/*
 * Converts poses between local and world space and edits the parent-child tree. Storage is local,
 * so a world getter climbs recursively to the root, and a world setter turns its argument into the
 * parent's space before storing it. Nothing is cached: a moved parent carries its descendants with
 * no update step, and a query costs one step per ancestor. Hierarchy edits must keep a child's
 * parent_ and its parent's children_ in agreement.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.h"

namespace sv {

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
  return parent_ ? Quat::Normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  localRotation_ = parent_ ? Quat::Normalize(Quat::Inverse(parent_->rotation()) * q)
                           : Quat::Normalize(q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

// Multiplies scales axis by axis and ignores rotations in the chain, so it is only approximate
// when a rotated child sits under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Matrix4 Transform::localToWorldMatrix() const {
  Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(Matrix4(1.0f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
  // Scale, then rotate, then translate, the same order as localToWorldMatrix. With no rotation,
  // scale 2 and local position x = 1, a point at x = 3 comes out at x = 7.
  Vector3 local = localPosition_ + localRotation_ * (localScale_ * p);
  return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  // Undoes the ancestors first, then this transform's steps in reverse: x = 7 from the example
  // above becomes (7 - 1) / 2 = 3. An axis with zero scale has no inverse and yields 0.
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  Vector3 d = Quat::Inverse(localRotation_) * (inParent - localPosition_);
  auto safeDiv = [](float a, float s) { return s != 0.0f ? a / s : 0.0f; };
  return {safeDiv(d.x, localScale_.x), safeDiv(d.y, localScale_.y), safeDiv(d.z, localScale_.z)};
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  Vector3 local = localRotation_ * (localScale_ * v);
  return parent_ ? parent_->TransformVector(local) : local;
}

void Transform::Translate(const Vector3& delta, Space space) {
  // A Self delta is turned by the rotation but not scaled, so its length is in world units even
  // under a scaled parent.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  Quaternion q = Quat::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * Quat::AngleAxis(degrees, axis));
  else
    SetRotation(Quat::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = Quat::AngleAxis(degrees, axis);
  // Moving does not alter rotation(), so the next line still reads the old one. Half a turn about
  // Y around (1,0,0) takes an object from (3,0,0) to (-1,0,0).
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 d = target - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation is left as it
  // was.
  if (Vec3::SqrMagnitude(d) < 1e-12f) return;
  SetRotation(Quat::LookRotation(d, worldUp));
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Refuse cycles: a transform cannot be put under its own descendant.
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;
  // Active state, scene and world pose are read while the old parent link still exists; after
  // DetachFromParent they could no longer be derived from it.
  bool wasActive = gameObject_.activeInHierarchy();
  Scene* oldScene = gameObject_.scene();
  Vector3 pos = position();
  Quaternion rot = rotation();
  Vector3 scale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_)
    parent_->children_.push_back(this);
  else
    gameObject_.scene_ = oldScene;  // a new root stays in the scene it was in
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    // World scale 6 under a parent of scale 2 is stored as 3. On an axis where the parent's scale
    // is 0, the world value is stored unchanged.
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
    auto safeDiv = [](float a, float s) { return s != 0.0f ? a / s : a; };
    localScale_ = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
  }
  // Runs last, so the object sees its final parent and pose and can compare the earlier active
  // state with the new one.
  gameObject_.OnParentChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts positions with this transform already taken out: in [A, B, C], moving A to 2
  // gives [B, C, A]. SetAsLastSibling passes 3 there and relies on this clamp.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Descends one name per step. An empty path returns this transform, and "a/" finds the same child
// as "a". Among siblings with equal names the first wins, with no return to the others if the rest
// of the path fails.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->gameObject().name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

}  // namespace sv
