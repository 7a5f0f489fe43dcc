/*
 * Adds up the manager's three colour counters when UpdateScore is called; without a manager the
 * old total stays as it was.
 */
#include "game/puzzle/PointsScript.h"

#include "game/puzzle/PointsManager.h"

void PointsScript::Reflect(engine::Reflector<PointsScript>& r) {
  r.Field("pointsManager", &PointsScript::pointsManager);
  r.Field("totalScore", &PointsScript::totalScore);
  r.Method("UpdateScore", &PointsScript::UpdateScore);
}

void PointsScript::UpdateScore() {
  if (!pointsManager) return;
  totalScore = pointsManager->numberOfRedTilesDestroyed + pointsManager->numberOfGreenTilesDestroyed +
               pointsManager->numberOfBlueTilesDestroyed;
}
