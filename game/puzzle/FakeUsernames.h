#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

// Has no fields and does nothing; scenes only expect it to exist.
class FakeUsernames : public engine::Behaviour {
 public:
  static void Reflect(engine::Reflector<FakeUsernames>&) {}
};
