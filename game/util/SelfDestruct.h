#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

// Destroys its object a set time after its first frame.
class SelfDestruct : public engine::Behaviour {
 public:
  float time = 0.0f;

  void Start() override { Destroy(&gameObject(), time); }

  static void Reflect(engine::Reflector<SelfDestruct>& r) { r.Field("time", &SelfDestruct::time); }
};
