/*
 * Applies the reflected settings in Start: first the parent, then position, rotation and scale,
 * each behind its own flag. Parenting has to come first because local values are relative to the
 * new parent.
 */
#include "game/util/SetTransformOnStart.h"

#include "engine/core/Quaternion.h"

void SetTransformOnStart::Reflect(engine::Reflector<SetTransformOnStart>& r) {
  r.Field("parentTag", &SetTransformOnStart::parentTag);
  r.Field("local", &SetTransformOnStart::local);
  r.Field("changePosition", &SetTransformOnStart::changePosition);
  r.Field("position", &SetTransformOnStart::position);
  r.Field("changeRotation", &SetTransformOnStart::changeRotation);
  r.Field("rotation", &SetTransformOnStart::rotation);
  r.Field("changeScale", &SetTransformOnStart::changeScale);
  r.Field("scale", &SetTransformOnStart::scale);
}

void SetTransformOnStart::Start() {
  // When no parent is found, the current one stays and the settings below still apply.
  if (engine::GameObject* parent = engine::GameObject::FindWithTag(parentTag)) {
    transform().SetParent(&parent->transform(), true);
  }
  if (changePosition) local ? transform().SetLocalPosition(position) : transform().SetPosition(position);
  engine::Quaternion q = engine::Quaternion::Euler(rotation);
  if (changeRotation) local ? transform().SetLocalRotation(q) : transform().SetRotation(q);
  // Scale is set locally whatever the local flag says.
  if (changeScale) transform().SetLocalScale(scale);
}
