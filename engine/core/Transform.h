/*
 * Declares the node of the scene hierarchy, with a local pose, a parent link and a list of
 * children. Local position, rotation and scale are read straight from fields, while world values
 * are computed through the ancestors and cost more the deeper the object sits. Both kinds of
 * setter raise one change count shared by all transforms, which tells a cache that something moved
 * but not what.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// Position, rotation and scale of a game object, relative to its parent.
class Transform : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  // Counts as a change even when the value is the same as before.
  void SetLocalPosition(const Vector3& value) { localPosition_ = value; ++changeCount_; }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& value) { localRotation_ = value; ++changeCount_; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& value) { localScale_ = value; ++changeCount_; }
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  Vector3 position() const;
  void SetPosition(const Vector3& value);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& value);
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  // Product of the scales up the hierarchy; exact while no ancestor is rotated.
  Vector3 lossyScale() const;

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;

  // Points take scale, rotation and position; directions take rotation only, so they keep their
  // length; vectors take scale and rotation.
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const;
  Vector3 InverseTransformDirection(const Vector3& world) const;
  Vector3 TransformVector(const Vector3& local) const;

  void Translate(const Vector3& delta, bool relativeToSelf = true);
  void Rotate(const Vector3& eulerDegrees, bool relativeToSelf = true);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());

  Transform* parent() const { return parent_; }
  // With worldPositionStays the local pose is recomputed to hold the world one; without it the
  // local values stay, so the object may move.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // A live reference: adding, removing or reordering children during a loop over it invalidates
  // the iterators.
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(const std::string& childName) const;
  bool IsChildOf(const Transform& ancestor) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Grows with every change of any transform (pose or parent), so caches of world poses
  // (physics) can tell cheaply that nothing moved.
  static uint64_t changeCount() { return changeCount_; }

 private:
  friend class GameObject;
  friend class ObjectManager;
  void DetachFromParent();
  static inline uint64_t changeCount_ = 0;

  Vector3 localPosition_{};
  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
  Transform* parent_ = nullptr;
  // In sibling order. Each entry's parent_ points back here, so the two must change together.
  std::vector<Transform*> children_;
};

}  // namespace engine
