/*
 * Moves a rig after its target on each physics step, in one of two ways. Start settles the target,
 * or disables the component if none is found, and records the starting offset and rotation. In
 * follow mode the rig eases towards the target's position plus that offset and towards the fixed
 * recorded rotation. In pivot mode the rig sits exactly on the target, its children keep their
 * offsets, and only the enabled axes turn with the target.
 */
#include "game/runner/CameraFollower.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

using engine::Quaternion;
using engine::Vector3;

void CameraFollower::Reflect(engine::Reflector<CameraFollower>& r) {
  r.Field("findTargetByTag", &CameraFollower::findTargetByTag);
  r.Field("targetTag", &CameraFollower::targetTag);
  r.Field("target", &CameraFollower::target);
  r.Field("setCurrentFollowPositionOnStart", &CameraFollower::setCurrentFollowPositionOnStart);
  r.Field("followPosition", &CameraFollower::followPosition);
  r.Field("positionLerpSpeed", &CameraFollower::positionLerpSpeed);
  r.Field("pivotMode", &CameraFollower::pivotMode);
  r.Field("setCurrentFollowRotationOnStart", &CameraFollower::setCurrentFollowRotationOnStart);
  r.Field("followRotation", &CameraFollower::followRotation);
  r.Field("inspector_followRotation", &CameraFollower::inspector_followRotation);
  r.Field("rotationLerpSpeed", &CameraFollower::rotationLerpSpeed);
  r.Field("enablePivotX", &CameraFollower::enablePivotX);
  r.Field("enablePivotY", &CameraFollower::enablePivotY);
  r.Field("enablePivotZ", &CameraFollower::enablePivotZ);
  r.Field("lerping_Rotation", &CameraFollower::lerping_Rotation);
}

void CameraFollower::Start() {
  // An assigned target wins; the tag is searched only when there is none.
  if (!target && findTargetByTag) {
    if (engine::GameObject* found = engine::GameObject::FindWithTag(targetTag)) target = &found->transform();
  }
  if (!target) {
    engine::Log::Warning("CameraFollower couldn't find the Target");
    SetEnabled(false);
    return;
  }
  if (pivotMode) SetUpPivot();
  if (setCurrentFollowPositionOnStart) followPosition = transform().position() - target->position();
  if (setCurrentFollowRotationOnStart) followRotation = transform().rotation();
}

void CameraFollower::SetUpPivot() {
  followRotation = transform().rotation();
  // The list is taken before the loop because detaching children changes the parent's own list.
  // Once detached, a child's local values equal its world values, which the second loop relies on.
  std::vector<engine::Transform*> children = transform().children();
  for (engine::Transform* child : children) child->SetParent(nullptr, true);
  transform().SetPosition(target->position());
  // Each child's former world placement becomes its offset from the pivot.
  for (engine::Transform* child : children) {
    Vector3 p = child->localPosition();
    Quaternion q = child->localRotation();
    child->SetParent(&transform(), false);
    child->SetLocalPosition(p);
    child->SetLocalRotation(q);
  }
}

void CameraFollower::FixedUpdate() {
  if (!target) return;
  float dt = engine::Time::fixedDeltaTime();
  if (pivotMode) {
    PivotStep(dt);
  } else {
    FollowStep(dt);
  }
}

void CameraFollower::FollowStep(float dt) {
  // The share of the remaining distance covered in this step: speed 1 with a 0.02 s step closes 2
  // percent of the gap. Clamping at 1 makes high speeds land on the goal instead of overshooting.
  float move = engine::Mathf::Clamp01(positionLerpSpeed * dt);
  transform().SetPosition(Vector3::Lerp(transform().position(), target->position() + followPosition, move));
  float turn = engine::Mathf::Clamp01(rotationLerpSpeed * dt);
  transform().SetRotation(Quaternion::Lerp(transform().rotation(), followRotation, turn));
}

void CameraFollower::PivotStep(float dt) {
  float turn = engine::Mathf::Clamp01(rotationLerpSpeed * dt);
  const bool axes[3] = {enablePivotX, enablePivotY, enablePivotZ};
  for (int axis = 0; axis < 3; ++axis) {
    if (!axes[axis]) continue;
    // The blend is made on whole rotations, but just this axis's angle is kept. Disabled axes hold
    // their value in lerping_Rotation, and a later axis starts from angles already updated in this
    // loop.
    Quaternion smoothed = Quaternion::Lerp(Quaternion::Euler(lerping_Rotation), target->rotation(), turn);
    lerping_Rotation[axis] = smoothed.eulerAngles()[axis];
  }
  transform().SetRotation(Quaternion::Euler(lerping_Rotation));
  transform().SetPosition(target->position());
}
