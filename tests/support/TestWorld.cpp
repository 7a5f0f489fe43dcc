#include "tests/support/TestWorld.h"

namespace engine::testing {

World::Options World::DefaultOptions() {
  Options o;
  o.frameDelta = 1.0f / 60.0f;
  o.realClock = false;
  o.headless = true;
  o.seed = 12345u;
  o.echoLog = false;
  return o;
}

World::World() : World(DefaultOptions()) {}

World::World(Options options) : engine::World(std::move(options)) {}

}  // namespace engine::testing
