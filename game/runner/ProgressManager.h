#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"

// The level progress bar. This part holds the singleton and the two reports the score
// meter makes: a new level's bar and the fraction of its score reached.
class ProgressManager : public engine::Behaviour {
 public:
  static ProgressManager* Instance() { return instance_.Get(); }

  int level = 0;
  float percentComplete = 0.0f;

  void InitializeProgressBar(int levelNumber);
  void UpdatePlayerProgress(float percent);

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(engine::Reflector<ProgressManager>& r);
  static void ResetStatics();

 private:
  static engine::Ref<ProgressManager> instance_;
};
