#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"

class Grid;
class Ring;

// Starts the line search from every occupied cell after a move.
class MatchDetector : public engine::Behaviour {
 public:
  std::vector<engine::Ref<Ring>> allRings;
  engine::Ref<Grid> grid;

  void CheckForMatches();
  engine::Routine CheckAvailablePositionsWithDelay(float waitTime);
  // Takes a ring out of allRings (the first entry for it).
  void Remove(Ring* ring);

  static void Reflect(engine::Reflector<MatchDetector>& r);
};
