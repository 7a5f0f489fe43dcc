/*
 * Records the world rotation and scale on Awake and reapplies them on each Update against the
 * parent's current scale.
 */
#include "game/util/FreezeRelativeGlobalTransform.h"

void FreezeRelativeGlobalTransform::Awake() {
  rotation = transform().rotation();
  position = transform().position();
  scale = transform().lossyScale();
}

void FreezeRelativeGlobalTransform::Update() {
  transform().SetRotation(rotation);
  // Dividing by the parent's scale cancels it: a recorded 2 under a parent at 4 becomes a local
  // 0.5.
  engine::Vector3 parentScale = transform().parent() ? transform().parent()->lossyScale() : engine::Vector3::one();
  transform().SetLocalScale(engine::Vector3(scale.x / parentScale.x, scale.y / parentScale.y, scale.z / parentScale.z));
  // The recorded world position is applied as the local position.
  transform().SetLocalPosition(position);
}
