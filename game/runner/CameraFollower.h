/*
 * Settings and running state for a follower that either trails its target at an offset or pivots
 * on it.
 */
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/data/Reflector.h"

// Keeps a camera rig behind a moving target, following at an offset or pivoting with it.
class CameraFollower : public engine::Behaviour {
 public:
  bool findTargetByTag = false;
  std::string targetTag;
  engine::Ref<engine::Transform> target;
  bool setCurrentFollowPositionOnStart = true;
  // World-space offset from the target, overwritten in Start when setCurrentFollowPositionOnStart
  // is set.
  engine::Vector3 followPosition;
  // A rate per second, multiplied by the step time.
  float positionLerpSpeed = 1.0f;
  bool pivotMode = false;
  bool setCurrentFollowRotationOnStart = true;
  engine::Quaternion followRotation = engine::Quaternion::identity();
  engine::Vector3 inspector_followRotation;
  float rotationLerpSpeed = 1.0f;
  bool enablePivotX = false;
  bool enablePivotY = true;
  bool enablePivotZ = false;
  // Current pivot angles in degrees, carried from step to step; the values set beforehand are
  // where the pivot starts.
  engine::Vector3 lerping_Rotation;

  void Start() override;
  void FixedUpdate() override;

  static void Reflect(engine::Reflector<CameraFollower>& r);

 private:
  void SetUpPivot();
  void FollowStep(float dt);
  void PivotStep(float dt);
};
