/*
 * Records the world rotation on Awake and writes it back on each Update, which undoes turns
 * inherited from a parent.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/data/Reflector.h"

// Keeps the world rotation it was created with.
class LockRotation : public engine::Behaviour {
 public:
  engine::Quaternion rot = engine::Quaternion::identity();

  void Awake() override { rot = transform().rotation(); }
  void Update() override { transform().SetRotation(rot); }

  static void Reflect(engine::Reflector<LockRotation>&) {}
};
