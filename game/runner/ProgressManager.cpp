/*
 * Stores the level number and the progress last reported, behind an instance that Awake sets.
 * Starting a new level's bar puts progress back to zero.
 */
#include "game/runner/ProgressManager.h"

engine::Ref<ProgressManager> ProgressManager::instance_;

void ProgressManager::ResetStatics() { instance_ = nullptr; }

void ProgressManager::Reflect(engine::Reflector<ProgressManager>& r) {
  r.Method("InitializeProgressBar", &ProgressManager::InitializeProgressBar);
  r.Method("UpdatePlayerProgress", &ProgressManager::UpdatePlayerProgress);
}

void ProgressManager::Awake() { instance_ = this; }

void ProgressManager::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

void ProgressManager::InitializeProgressBar(int levelNumber) {
  level = levelNumber;
  percentComplete = 0.0f;
}

// Stored as given, without clamping.
void ProgressManager::UpdatePlayerProgress(float percent) { percentComplete = percent; }
