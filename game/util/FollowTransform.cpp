/*
 * Copies the followed transform's position plus a world-space offset on each Update; without a
 * target it stays put.
 */
#include "game/util/FollowTransform.h"

void FollowTransform::Reflect(engine::Reflector<FollowTransform>& r) {
  r.Field("transformToFollow", &FollowTransform::transformToFollow);
  r.Field("followPosition", &FollowTransform::followPosition);
}

void FollowTransform::Update() {
  if (transformToFollow) transform().SetPosition(transformToFollow->position() + followPosition);
}
