#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"

// Lays out the three slot markers under the waiting pieces for the current level.
class PlaceHolder : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ground;

  void Start() override;

  static void Reflect(engine::Reflector<PlaceHolder>& r);
};
