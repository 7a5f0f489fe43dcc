/*
 * Declares a component whose total is a snapshot that goes stale until UpdateScore runs again.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"

class PointsManager;

// Sums the colour tallies on request.
class PointsScript : public engine::Behaviour {
 public:
  engine::Ref<PointsManager> pointsManager;
  int totalScore = 0;

  void UpdateScore();

  static void Reflect(engine::Reflector<PointsScript>& r);
};
