/*
 * Makes the three runner components known by name to scene data, and registers resets for the two
 * that keep a static instance.
 */
#include "game/runner/RunnerTypes.h"

#include "engine/core/Statics.h"
#include "engine/data/Reflector.h"
#include "game/runner/CameraController.h"
#include "game/runner/CameraFollower.h"
#include "game/runner/ProgressManager.h"

void RegisterRunnerTypes() {
  engine::Reflection::RegisterComponent<CameraController>("CameraController");
  engine::Reflection::RegisterComponent<CameraFollower>("CameraFollower");
  engine::Reflection::RegisterComponent<ProgressManager>("ProgressManager");
  // CameraFollower has no static state, so it needs no reset here.
  engine::Statics::Register("CameraController", &CameraController::ResetStatics);
  engine::Statics::Register("ProgressManager", &ProgressManager::ResetStatics);
}
