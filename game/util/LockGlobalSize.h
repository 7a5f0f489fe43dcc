#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"

// Keeps a uniform world size while the recorded parent scales.
class LockGlobalSize : public engine::Behaviour {
 public:
  float size = 1.0f;
  engine::Ref<engine::Transform> parent;

  void Awake() override;
  void Update() override;

  static void Reflect(engine::Reflector<LockGlobalSize>&) {}
};
