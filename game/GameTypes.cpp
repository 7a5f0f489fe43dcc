/*
 * Makes the component types of the game known to scene data by calling the registration function
 * of each area in turn.
 */
#include "game/GameTypes.h"

#include "game/feedback/FeedbackTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/objective/ObjectiveTypes.h"
#include "game/puzzle/PuzzleTypes.h"
#include "game/runner/RunnerTypes.h"
#include "game/store/StoreTypes.h"
#include "game/util/UtilTypes.h"

void RegisterGameTypes() {
  RegisterUtilTypes();
  RegisterFeedbackTypes();
  RegisterStoreTypes();
  RegisterRunnerTypes();
  RegisterFlowTypes();
  RegisterObjectiveTypes();
  RegisterPuzzleTypes();
}
