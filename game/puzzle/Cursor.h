#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"

namespace engine {
class Animator;
}

// A pointer image that follows the mouse and animates on press and release.
class Cursor : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> animator;

  void Start() override;
  void Update() override;

  static void Reflect(engine::Reflector<Cursor>&) {}
};
