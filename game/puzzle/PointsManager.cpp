/*
 * Writes the stored high score into its label at start and hides both score labels on levels 1 and
 * 2. The three colour counters are only read here, for a log line; other code has to raise them.
 */
#include "game/puzzle/PointsManager.h"

#include <string>

#include "engine/core/Log.h"
#include "game/flow/ScoreManager.h"

void PointsManager::Reflect(engine::Reflector<PointsManager>& r) {
  r.Field("scoreText", &PointsManager::scoreText);
  r.Field("highScoreText", &PointsManager::highScoreText);
  r.Method("DebugTheScore", &PointsManager::DebugTheScore);
}

void PointsManager::Start() {
  if (highScoreText) highScoreText->SetText(std::to_string(ScoreManager::HighScore()));
  int level = ScoreManager::Level();
  if (level != 1 && level != 2) return;
  // The tutorial shows no score.
  if (scoreText) scoreText->SetEnabled(false);
  if (highScoreText) highScoreText->SetEnabled(false);
}

// Sums and logs the counters without changing them or either label.
void PointsManager::DebugTheScore() {
  int total = numberOfRedTilesDestroyed + numberOfGreenTilesDestroyed + numberOfBlueTilesDestroyed;
  engine::Log::Info("Red = " + std::to_string(numberOfRedTilesDestroyed) + ", Green = " +
                    std::to_string(numberOfGreenTilesDestroyed) + ", Blue = " +
                    std::to_string(numberOfBlueTilesDestroyed) + ", Total Score = " + std::to_string(total));
}
