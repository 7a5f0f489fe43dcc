/*
 * Runs the program from start to exit code: it parses the arguments, builds the world from them,
 * installs the engine systems and registers the game types. After that it takes one of three
 * paths: check a content folder, save a screenshot, or run the game. The content check returns
 * before the project is loaded; the other two first need a loaded project and scene. Exit code 2
 * means a bad argument or an unknown scene name, and 1 means the work itself failed.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/InstallData.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/input/InputSystem.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/render/RenderSystem.h"
#include "game/GameTypes.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::CommandLine cl = app::CommandLine::Parse(args);
  // Errors win over help: "--help --bogus" prints the error and returns 2.
  if (!cl.error.empty()) {
    std::fprintf(stderr, "rings: %s\n", cl.error.c_str());
    return 2;
  }
  if (cl.help) {
    std::fputs(app::CommandLine::Usage().c_str(), stdout);
    return 0;
  }

  engine::World::Options options;
  options.headless = cl.headless;
  // Screenshots use fixed frames so the same run gives the same picture.
  options.realClock = !cl.headless && cl.screenshot.empty();
  options.seed = cl.seed;
  options.echoLog = true;
  options.contentDir = cl.contentDir;
  options.dataDir = cl.dataDir;
  if (cl.checkContent) options.headless = true;  // a content check opens no window
  // The world takes its options here, so every field has to be set above this line.
  engine::World world(options);
  engine::InstallData(world);
  engine::InstallTweens(world);
  engine::InstallInput(world);
  engine::InstallAnimation(world);
  engine::InstallPlatform(world);
  engine::InstallPhysics(world);
  engine::InstallAudio(world);
  engine::InstallUi(world);
  engine::InstallRender(world);
  // Game types before anything reads content, so scene data and the check know them.
  RegisterGameTypes();
  engine::Time::SetTargetFrameRate(60);
  if (cl.checkContent) {
    // Plain --check-content falls back to the --content folder, so "--content a --check-content"
    // checks a.
    std::string dir = cl.checkContentDir.empty() ? cl.contentDir : cl.checkContentDir;
    std::vector<std::string> problems = engine::CheckContent(world, dir);
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    std::printf("%s: %zu problem(s)\n", dir.c_str(), problems.size());
    return problems.empty() ? 0 : 1;
  }
  std::string projectError;
  if (!engine::LoadProject(world, cl.contentDir, projectError)) {
    std::fprintf(stderr, "rings: %s\n", projectError.c_str());
    return 1;
  }
  // Without --scene the game starts where a launch starts: the first scene of the build.
  int index = cl.scene.empty() ? 0 : world.scenes().BuildIndexOf(cl.scene);
  // A negative index means the name was not found. It counts as a bad argument, hence 2 rather
  // than 1.
  if (index < 0) {
    std::fprintf(stderr, "rings: the project has no scene named '%s'\n", cl.scene.c_str());
    return 2;
  }
  if (!world.scenes().LoadNow(index)) {
    std::fprintf(stderr, "rings: scene %d of the build could not be loaded (see the log)\n", index);
    return 1;
  }
  if (!cl.screenshot.empty()) {
    engine::RenderSystem* render = world.GetSystem<engine::RenderSystem>();
    if (!render || !render->hasWindow()) {
      std::fprintf(stderr, "rings: no window could be opened for --screenshot\n");
      return 1;
    }
    // The request goes in just before the final frame so that this frame is the one saved:
    // --frames 5 runs 4 frames, then 1. Parse has made frames at least 1 here, which keeps the
    // count from going negative, the value that stands for running until quit.
    world.Run(cl.frames - 1);
    render->RequestScreenshot(cl.screenshot);
    world.Run(1);
    return render->lastScreenshotSucceeded() ? 0 : 1;
  }
  world.Run(cl.frames);
  engine::Log::Info("Ran " + std::to_string(engine::Time::frameCount()) + " frames");
  return 0;
}
