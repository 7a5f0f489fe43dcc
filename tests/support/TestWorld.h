#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::testing {

// A headless world for tests: fixed 1/60 s frames, a fixed seed, a quiet log.
class World : public engine::World {
 public:
  World();
  explicit World(Options options);

  static Options DefaultOptions();

  // Runs frames one after another.
  void Step(int frames = 1) { RunFrames(frames); }

  bool Logged(const std::string& fragment) const { return Log::Contains(fragment); }
  bool Logged(LogLevel level, const std::string& fragment) const { return Log::Contains(level, fragment); }
};

}  // namespace engine::testing
