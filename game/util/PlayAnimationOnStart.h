#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"

// Plays one animator state before the object's first frame.
class PlayAnimationOnStart : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> animator;
  std::string animationName;

  void Start() override;

  static void Reflect(engine::Reflector<PlayAnimationOnStart>& r);
};
