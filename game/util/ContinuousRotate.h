#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "engine/data/Reflector.h"

// Turns by a fixed angle every physics step (not scaled by the step time).
class ContinuousRotate : public engine::Behaviour {
 public:
  engine::Vector3 rotation{0.0f, 1.0f, 0.0f};

  void FixedUpdate() override { transform().Rotate(rotation, true); }

  static void Reflect(engine::Reflector<ContinuousRotate>& r) { r.Field("rotation", &ContinuousRotate::rotation); }
};
