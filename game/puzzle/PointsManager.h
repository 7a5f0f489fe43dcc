#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Text.h"

// Counts the removed placed rings per colour and shows the high score.
class PointsManager : public engine::Behaviour {
 public:
  int numberOfRedTilesDestroyed = 0;
  int numberOfGreenTilesDestroyed = 0;
  int numberOfBlueTilesDestroyed = 0;
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Text> highScoreText;

  void DebugTheScore();

  void Start() override;

  static void Reflect(engine::Reflector<PointsManager>& r);
};
