/*
 * Works out world poses from parent-relative ones and keeps the parent and child links of the
 * hierarchy in step. Only the local pose is stored: world reads climb the parent chain on each
 * call, and world writes are first converted into the parent's space. Pose and parent changes
 * raise the shared change count, while reordering siblings does not.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Vector3 Transform::localEulerAngles() const { return localRotation_.eulerAngles(); }

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
  localRotation_ = Quaternion::Euler(degrees);
  ++changeCount_;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& value) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(value) : value;
  ++changeCount_;
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& value) {
  // Solves parent * local = value for the local rotation.
  localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * value : value;
  ++changeCount_;
}

Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::forward() const { return rotation() * Vector3::forward(); }
Vector3 Transform::right() const { return rotation() * Vector3::right(); }
Vector3 Transform::up() const { return rotation() * Vector3::up(); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // Scale, then rotate, then move, and the same again for each ancestor. With scale 2, no rotation
  // and position (1, 0, 0), a root turns (3, 0, 0) into (7, 0, 0).
  Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

namespace {
// A zero scale has no inverse; using 0 keeps infinities and NaN out of the result.
float SafeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }
Vector3 InverseScale(const Vector3& s) {
  return Vector3(SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z));
}
}  // namespace

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  // Undoes TransformPoint in reverse order, outermost ancestor first: position, rotation, then
  // scale.
  return Vector3::Scale(InverseScale(localScale_), Quaternion::Inverse(localRotation_) * (p - localPosition_));
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return Quaternion::Inverse(rotation()) * world;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
  // Subtracting the transformed origin cancels the translation and leaves rotation and scale.
  return TransformPoint(local) - TransformPoint(Vector3::zero());
}

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
  SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool relativeToSelf) {
  Quaternion q = Quaternion::Euler(eulerDegrees);
  if (relativeToSelf) {
    // Multiplying on the right turns about the object's own axes; the other branch multiplies on
    // the left to turn about the world's.
    localRotation_ = localRotation_ * q;
    ++changeCount_;
  } else {
    Quaternion world = rotation();
    SetRotation(q * world);
  }
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 dir = worldPosition - position();
  // A target at this very position gives no direction to face, so the rotation stays.
  if (dir.sqrMagnitude() == 0.0f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  ++changeCount_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Refuses a parent that is this transform or lies below it. Such a link would close a loop, and
  // walks such as root() would never end.
  for (Transform* t = newParent; t; t = t->parent_) {
    if (t == this) {
      Log::Error("Cannot make '" + name() + "' a child of its own descendant '" + newParent->name() + "'");
      return;
    }
  }
  // This and the world pose are read before the links change, as they depend on the old parent.
  bool wasActive = gameObject().activeInHierarchy();
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  ++changeCount_;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    // The new parent must be in place, since both setters convert into its space. A root at x 5
    // put under an unrotated, unscaled root at x 2 gets local x 3.
    SetPosition(worldPos);
    SetRotation(worldRot);
    localScale_ = parent_ ? Vector3::Scale(worldScale, InverseScale(parent_->lossyScale())) : worldScale;
  }
  gameObject().OnParentChanged(wasActive);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Transform child out of bounds: " + std::to_string(index) + " of '" + name() + "'");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

// Looks at direct children only and returns the first match, or null.
Transform* Transform::Find(const std::string& childName) const {
  for (Transform* child : children_) {
    if (child->name() == childName) return child;
  }
  return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return gameObject().RootIndex();
  auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    gameObject().SetRootIndex(index);
    return;
  }
  auto& siblings = parent_->children_;
  // Taken out first, so the index counts places among the other siblings: moving A to 1 in A, B, C
  // gives B, A, C.
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

}  // namespace engine
