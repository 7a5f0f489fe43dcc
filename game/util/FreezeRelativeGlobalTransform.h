#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/data/Reflector.h"

// Holds the world placement it was created with, whatever the parent does.
class FreezeRelativeGlobalTransform : public engine::Behaviour {
 public:
  engine::Quaternion rotation = engine::Quaternion::identity();
  engine::Vector3 position;
  engine::Vector3 scale{1.0f, 1.0f, 1.0f};

  void Awake() override;
  void Update() override;

  static void Reflect(engine::Reflector<FreezeRelativeGlobalTransform>&) {}
};
