#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/Vector3.h"
#include "engine/data/Reflector.h"

// Moves at a constant world velocity, in the physics step.
class TranslatePosition : public engine::Behaviour {
 public:
  engine::Vector3 translation;

  void FixedUpdate() override { transform().Translate(translation * engine::Time::fixedDeltaTime(), false); }

  static void Reflect(engine::Reflector<TranslatePosition>& r) {
    r.Field("translation", &TranslatePosition::translation);
  }
};
