#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/data/Reflector.h"

// Glides its object to one of several named placements, in the physics step.
class TransformLerper : public engine::Behaviour {
 public:
  struct Target {
    std::string name = "Target Name";
    engine::Vector3 position;
    engine::Vector3 eulerRotation;
    engine::Quaternion rotation = engine::Quaternion::identity();
    float positionLerpSpeed = 1.0f;
    float rotationLerpSpeed = 1.0f;
    static void Reflect(engine::Reflector<Target>& r);
  };

  engine::Quaternion currentRotationQuaternion = engine::Quaternion::identity();
  std::vector<Target> targets;
  // Index into targets; -1 until the first LerpToTarget.
  int currentTarget = -1;

  // `newTarget` is an index into targets; addPosition accumulates on that target.
  void LerpToTarget(int newTarget, engine::Vector3 addPosition);
  int FindTargetIndex(const std::string& targetName) const;

  void Start() override;
  void FixedUpdate() override;

  static void Reflect(engine::Reflector<TransformLerper>& r);
};
