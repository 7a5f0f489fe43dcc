#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSimulator.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/RecordingDevice.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/RecordingWebBackend.h"

namespace engine::testing {

// A headless world for tests: fixed 1/60 s frames, a fixed seed, a quiet log.
class World : public engine::World {
 public:
  World();
  explicit World(Options options);

  static Options DefaultOptions();

  // Runs frames one after another.
  void Step(int frames = 1) { RunFrames(frames); }

  // Fingers and keys, fed like the window does.
  engine::InputSimulator& input() { return input_; }

  // The recording platform backends (null if a test installed others).
  engine::RecordingHaptics* haptics() { return Recording<engine::RecordingHaptics>(&engine::PlatformSystem::haptics); }
  engine::RecordingAnalytics* analytics() { return Recording<engine::RecordingAnalytics>(&engine::PlatformSystem::analytics); }
  engine::RecordingUrlOpener* urls() { return Recording<engine::RecordingUrlOpener>(&engine::PlatformSystem::urlOpener); }
  engine::RecordingWebBackend* web() { return Recording<engine::RecordingWebBackend>(&engine::PlatformSystem::web); }
  engine::RecordingDevice* device() { return Recording<engine::RecordingDevice>(&engine::PlatformSystem::device); }

  bool Logged(const std::string& fragment) const { return Log::Contains(fragment); }
  bool Logged(LogLevel level, const std::string& fragment) const { return Log::Contains(level, fragment); }

 private:
  engine::InputSimulator input_{*this};
  template <class R, class B>
  R* Recording(B& (engine::PlatformSystem::*backend)()) {
    engine::PlatformSystem* platform = GetSystem<engine::PlatformSystem>();
    return platform ? dynamic_cast<R*>(&(platform->*backend)()) : nullptr;
  }
};

}  // namespace engine::testing
