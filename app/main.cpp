#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/input/InputSystem.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/UiSystem.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::CommandLine cl = app::CommandLine::Parse(args);
  if (!cl.error.empty()) {
    std::fprintf(stderr, "rings: %s\n", cl.error.c_str());
    return 2;
  }
  if (cl.help) {
    std::fputs(app::CommandLine::Usage().c_str(), stdout);
    return 0;
  }

  engine::World::Options options;
  options.headless = true;
  options.realClock = !cl.headless;
  options.seed = cl.seed;
  options.echoLog = true;
  options.contentDir = cl.contentDir;
  options.dataDir = cl.dataDir;
  engine::World world(options);
  engine::InstallTweens(world);
  engine::InstallInput(world);
  engine::InstallAnimation(world);
  engine::InstallPlatform(world);
  engine::InstallAudio(world);
  engine::InstallUi(world);
  engine::Time::SetTargetFrameRate(60);
  world.Run(cl.frames);
  engine::Log::Info("Ran " + std::to_string(engine::Time::frameCount()) + " frames");
  return 0;
}
