/*
 * Gives a scene object its pose and its place in the tree. The local setters write the stored
 * fields directly, while the world accessors go through the parent chain; Euler angles and axis
 * directions are computed from the rotation on demand. Tree links are changed through SetParent
 * and the sibling methods, since they are held on both sides.
 */
#pragma once

#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace sv {

class GameObject;

// Self means the object's own rotated axes, World the fixed world axes.
enum class Space { Self, World };

// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// World values are derived from the parent chain on request.
class Transform {
 public:
  explicit Transform(GameObject& owner) : gameObject_(owner) {}
  // Other transforms hold this object's address in parent_ and children_; a copy would claim links
  // that none of them return.
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return gameObject_; }

  // Local pose.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
  const Quaternion& localRotation() const { return localRotation_; }
  // Normalizing here stops repeated small rotations from drifting away from unit length.
  void SetLocalRotation(const Quaternion& q) { localRotation_ = Quat::Normalize(q); }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) { localScale_ = s; }
  Vector3 localEulerAngles() const { return Quat::EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }

  // World pose.
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Quat::Euler(degrees)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  void SetForward(const Vector3& f) { SetRotation(Quat::LookRotation(f, {0, 1, 0})); }
  // Replaces the whole rotation with one that takes world up to u, so the previous heading is not
  // kept.
  void SetUp(const Vector3& u) { SetRotation(Quat::FromToRotation({0, 1, 0}, u)); }

  // Rebuilt through all ancestors on each call; keep the result when converting many points.
  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  // Applies rotation only, so length is kept. TransformVector also applies scale, and
  // TransformPoint adds translation.
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const {
    return Quat::Inverse(rotation()) * d;
  }
  Vector3 TransformVector(const Vector3& v) const;

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& target, const Vector3& worldUp = {0, 1, 0});

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Keeps the world pose by default, as re-parenting in the editor does.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // An index out of range throws std::out_of_range.
  Transform* GetChild(int index) const { return children_.at(index); }
  // This is the live list: re-parenting or reordering a child while iterating over it invalidates
  // the iterators, so loop over a copy in that case.
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // A direct child by name, or a path "a/b/c".
  Transform* Find(std::string_view path) const;
  Transform* root();
  bool IsChildOf(const Transform* ancestor) const;

 private:
  friend class GameObject;
  friend class SceneObjects;
  // Only unlinks the two sides; scene and active state are left for the caller to handle, as
  // SetParent does.
  void DetachFromParent();

  GameObject& gameObject_;
  Vector3 localPosition_{0, 0, 0};
  // The identity rotation, with w first.
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  // Null for a root. Links in both directions are plain pointers that this class never deletes.
  Transform* parent_ = nullptr;
  // The order of this list is the sibling order.
  std::vector<Transform*> children_;
};

}  // namespace sv
