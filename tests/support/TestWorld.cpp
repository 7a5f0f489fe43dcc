/*
 * Builds a world for tests with repeatable settings and the engine's systems installed.
 */
#include "tests/support/TestWorld.h"

#include "engine/data/InstallData.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/render/RenderSystem.h"

#include "engine/tween/Tweens.h"
#include "engine/input/InputSystem.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {

World::Options World::DefaultOptions() {
  Options o;
  // A fixed step with no real clock makes 60 frames equal one second on any machine.
  o.frameDelta = 1.0f / 60.0f;
  o.realClock = false;
  o.headless = true;
  o.seed = 12345u;
  o.echoLog = false;
  return o;
}

World::World() : World(DefaultOptions()) {}

World::World(Options options) : engine::World(std::move(options)) {
  engine::InstallData(*this);
  InstallTweens(*this);
  engine::InstallInput(*this);
  engine::InstallAnimation(*this);
  // Recording backends are what the header's accessors cast to; with other backends those
  // accessors return null.
  engine::InstallPlatform(*this, engine::PlatformBackends::Recording());
  engine::InstallRender(*this);
  engine::InstallPhysics(*this);
  engine::InstallAudio(*this);
  engine::InstallUi(*this);
}

}  // namespace engine::testing
