/*
 * Once a target is selected by index, each physics step closes part of the remaining gap in
 * rotation and position. Start converts the authored Euler angles into the quaternions that
 * FixedUpdate reads, so changing eulerRotation later has no effect by itself.
 */
#include "game/util/TransformLerper.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

void TransformLerper::Target::Reflect(engine::Reflector<Target>& r) {
  r.Field("name", &Target::name);
  r.Field("position", &Target::position);
  r.Field("eulerRotation", &Target::eulerRotation);
  r.Field("positionLerpSpeed", &Target::positionLerpSpeed);
  r.Field("rotationLerpSpeed", &Target::rotationLerpSpeed);
}

void TransformLerper::Reflect(engine::Reflector<TransformLerper>& r) { r.Field("targets", &TransformLerper::targets); }

void TransformLerper::Start() {
  for (Target& t : targets) t.rotation = engine::Quaternion::Euler(t.eulerRotation);
}

// An index out of range is ignored and the current target stays. Two calls with (0, 1, 0) raise
// the stored target by 2.
void TransformLerper::LerpToTarget(int newTarget, engine::Vector3 addPosition) {
  if (newTarget < 0 || newTarget >= static_cast<int>(targets.size())) return;
  currentTarget = newTarget;
  targets[static_cast<size_t>(newTarget)].position += addPosition;
}

// The first match wins when names repeat; an unknown name is logged and yields 0.
int TransformLerper::FindTargetIndex(const std::string& targetName) const {
  for (size_t i = 0; i < targets.size(); ++i) {
    if (targets[i].name == targetName) return static_cast<int>(i);
  }
  engine::Log::Error("No Target contains the name: " + targetName);
  return 0;
}

void TransformLerper::FixedUpdate() {
  // Taken before the range check, so it is refreshed even while no target is selected.
  currentRotationQuaternion = transform().rotation();
  if (currentTarget < 0 || currentTarget >= static_cast<int>(targets.size())) return;
  const Target& t = targets[static_cast<size_t>(currentTarget)];
  float dt = engine::Time::fixedDeltaTime();
  // Clamping prevents overshoot: speed 2 with a 0.02 s step covers 4 percent of the remaining gap.
  float turn = engine::Mathf::Clamp01(t.rotationLerpSpeed * dt);
  transform().SetRotation(engine::Quaternion::Lerp(transform().rotation(), t.rotation, turn));
  float move = engine::Mathf::Clamp01(t.positionLerpSpeed * dt);
  transform().SetPosition(engine::Vector3::Lerp(transform().position(), t.position, move));
}
