/*
 * Start records the world position and the offset from the parent; LateUpdate then builds each
 * axis from one or the other.
 */
#include "game/util/LockGlobalPosition.h"

void LockGlobalPosition::Reflect(engine::Reflector<LockGlobalPosition>& r) {
  r.Field("x", &LockGlobalPosition::x);
  r.Field("y", &LockGlobalPosition::y);
  r.Field("z", &LockGlobalPosition::z);
}

void LockGlobalPosition::Start() {
  if (!x && !y && !z) SetEnabled(false);
  engine::Transform* parent = transform().parent();
  if (!parent) {
    SetEnabled(false);
    return;
  }
  relativeToParentGlobalPos = transform().position() - parent->position();
  initial_GlobalPos = transform().position();
}

// Runs after the Update calls, so it sees where they left the parent this frame. The offset is a
// plain world difference and does not turn with the parent.
void LockGlobalPosition::LateUpdate() {
  engine::Transform* parent = transform().parent();
  if (!parent) return;
  engine::Vector3 follow = parent->position() + relativeToParentGlobalPos;
  engine::Vector3 p(x ? initial_GlobalPos.x : follow.x, y ? initial_GlobalPos.y : follow.y,
                    z ? initial_GlobalPos.z : follow.z);
  transform().SetPosition(p);
}
