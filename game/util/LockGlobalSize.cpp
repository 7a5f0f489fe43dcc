/*
 * Takes the world x scale as the size and divides out the recorded parent's x scale on each
 * Update.
 */
#include "game/util/LockGlobalSize.h"

void LockGlobalSize::Awake() {
  size = transform().lossyScale().x;
  parent = transform().parent();
}

void LockGlobalSize::Update() {
  float parentScale = parent ? parent->lossyScale().x : 1.0f;
  transform().SetLocalScale(engine::Vector3::one() * (size / parentScale));
}
