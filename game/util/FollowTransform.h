/*
 * Follows another transform's position without smoothing and leaves its own rotation and scale
 * alone.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/data/Reflector.h"

// Stays at a fixed offset from another transform.
class FollowTransform : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> transformToFollow;
  engine::Vector3 followPosition;

  // Takes effect at the next Update.
  void SetFollowPosition(engine::Vector3 pos) { followPosition = pos; }
  void Update() override;

  static void Reflect(engine::Reflector<FollowTransform>& r);
};
