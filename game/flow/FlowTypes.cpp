/*
 * Binds the score store and game controller to their scene-data names and registers the resets
 * that return their static members to starting values.
 */
#include "game/flow/FlowTypes.h"

#include "engine/core/Statics.h"
#include "engine/data/Reflector.h"
#include "game/flow/GameController.h"
#include "game/flow/ScoreManager.h"

void RegisterFlowTypes() {
  engine::Reflection::RegisterComponent<ScoreManager>("ScoreManager");
  engine::Reflection::RegisterComponent<GameController>("GameController");
  engine::Statics::Register("ScoreManager", &ScoreManager::ResetStatics);
  engine::Statics::Register("GameController", &GameController::ResetStatics);
}
