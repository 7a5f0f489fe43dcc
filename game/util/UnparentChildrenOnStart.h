#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

// Detaches all children before the first frame; they keep their world placement.
class UnparentChildrenOnStart : public engine::Behaviour {
 public:
  void Start() override {
    std::vector<engine::Transform*> children = transform().children();
    for (engine::Transform* child : children) child->SetParent(nullptr, true);
  }

  static void Reflect(engine::Reflector<UnparentChildrenOnStart>&) {}
};
