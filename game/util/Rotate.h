#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

namespace Oxbow::Core {

// Spins about one of its own axes at a speed in degrees per second of frame time.
class Rotate : public engine::Behaviour {
 public:
  enum class WhichWayToRotate { AroundX = 0, AroundY = 1, AroundZ = 2 };

  float RotationSpeed = 10.0f;
  WhichWayToRotate Way = WhichWayToRotate::AroundX;

  void Update() override;

  static void Reflect(engine::Reflector<Rotate>& r);
};

}  // namespace Oxbow::Core
