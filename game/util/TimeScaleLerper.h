#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

// Eases the game's time scale towards a target, a fixed fraction per frame.
class TimeScaleLerper : public engine::Behaviour {
 public:
  float targetTimeScale = 1.0f;
  float lerpSpeed = 0.1f;

  void LerpTimeScale(float time);
  void Update() override;

  // Equality within a relative tolerance, as used for time scales.
  static bool Approximately(float a, float b);

  static void Reflect(engine::Reflector<TimeScaleLerper>& r);
};
