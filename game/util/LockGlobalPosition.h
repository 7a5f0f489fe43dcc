#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "engine/data/Reflector.h"

// Keeps chosen world axes fixed while the parent moves; the others follow the parent.
class LockGlobalPosition : public engine::Behaviour {
 public:
  bool x = false;
  bool y = false;
  bool z = false;
  engine::Vector3 relativeToParentGlobalPos;
  engine::Vector3 initial_GlobalPos;

  void Start() override;
  void LateUpdate() override;

  static void Reflect(engine::Reflector<LockGlobalPosition>& r);
};
