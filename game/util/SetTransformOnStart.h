#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "engine/data/Reflector.h"

// Re-parents under a tagged object and sets the placement once, before the first frame.
class SetTransformOnStart : public engine::Behaviour {
 public:
  std::string parentTag;
  bool local = true;
  bool changePosition = false;
  engine::Vector3 position;
  bool changeRotation = false;
  engine::Vector3 rotation;
  bool changeScale = false;
  engine::Vector3 scale{1.0f, 1.0f, 1.0f};

  void Start() override;

  static void Reflect(engine::Reflector<SetTransformOnStart>& r);
};
