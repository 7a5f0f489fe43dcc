#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

// Keeps the physics step at 1/60 s of game time whenever the time scale changes.
class MatchPhysicsStepWithTimeScale : public engine::Behaviour {
 public:
  float timeScale = 1.0f;

  void Update() override;

  static void Reflect(engine::Reflector<MatchPhysicsStepWithTimeScale>&) {}
};
