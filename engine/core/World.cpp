/*
 * Sets up and tears down the engine state of one launch and drives its frame loop. Run and
 * RunFrames repeat Frame, which takes its time step from NextDelta, runs the fixed steps that are
 * due, then one pass of input, updates, routines, animation and rendering, and leaves destruction
 * and scene requests to the end. The current pointer is the world that Current() returns; nested
 * worlds chain through previous_.
 */
#include "engine/core/World.h"

#include <cassert>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
World* current = nullptr;
}

World::World() : World(Options{}) {}

// previous_ takes the old current before the body replaces it. The static state is reset before
// the managers are built, so they start from the new seed.
World::World(Options options) : options_(std::move(options)), previous_(current) {
  current = this;
  Statics::ResetAll();
  Time::Reset();
  Log::Clear();
  Log::SetEcho(options_.echoLog);
  Random::InitState(options_.seed);
  Screen::Reset();
  routines_ = std::make_unique<RoutineScheduler>();
  objects_ = std::make_unique<ObjectManager>();
  scenes_ = std::make_unique<SceneManager>();
}

World::~World() {
  // Every scene ends as on quitting: OnDisable and OnDestroy run while systems still exist.
  for (int handle = 1; scenes_->Find(handle); ++handle) objects_->DestroyScene(handle);
  objects_.reset();
  routines_.reset();
  scenes_.reset();
  while (!systems_.empty()) systems_.pop_back();
  // Worlds must end in reverse order of creation, or current is left pointing at a destroyed one.
  current = previous_;
}

World& World::Current() {
  assert(current && "no engine::World exists");
  return *current;
}

bool World::Exists() { return current != nullptr; }

template <class F>
void World::ForSystems(F&& f) {
  // Indexing keeps the loop valid if a system adds another during its call; the new one is then
  // visited in the same pass.
  for (size_t i = 0; i < systems_.size(); ++i) f(*systems_[i].second);
}

void World::BeforeSceneUnload() {
  ForSystems([](System& s) { s.BeforeSceneUnload(); });
}

float World::NextDelta() {
  if (!options_.realClock) return options_.frameDelta;
  auto now = std::chrono::steady_clock::now();
  // The first measured frame has no earlier timestamp, so it uses frameDelta.
  if (!clockStarted_) {
    clockStarted_ = true;
    lastFrame_ = now;
    return options_.frameDelta;
  }
  float delta = std::chrono::duration<float>(now - lastFrame_).count();
  lastFrame_ = now;
  return delta;
}

void World::Frame() {
  int steps = Time::BeginFrame(NextDelta());
  for (int i = 0; i < steps; ++i) {
    Time::BeginFixedStep();
    objects_->RunStarts();
    objects_->RunFixedUpdates();
    routines_->ResumeFixedStep();
    ForSystems([](System& s) { s.FixedStep(); });
    Time::EndFixedStep();
  }
  ForSystems([](System& s) { s.ProcessInput(); });
  objects_->RunStarts();
  objects_->RunUpdates();
  routines_->ResumeFrame();
  ForSystems([](System& s) { s.AfterRoutines(); });
  ForSystems([](System& s) { s.Animate(); });
  objects_->RunLateUpdates();
  ForSystems([](System& s) { s.Render(); });
  objects_->ProcessDestroys();
  scenes_->ProcessRequest();
  ForSystems([](System& s) { s.EndOfFrame(); });
}

void World::RunFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) Frame();
}

void World::Run(int maxFrames) {
  for (int frame = 0; !quitRequested_ && (maxFrames < 0 || frame < maxFrames); ++frame) {
    auto start = std::chrono::steady_clock::now();
    Frame();
    int fps = Time::targetFrameRate();
    if (options_.realClock && fps > 0) {
      // Counted from the frame's start, so the time spent in Frame() is part of the interval: at
      // 50 fps a 5 ms frame sleeps about 15 ms.
      std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / fps));
    }
  }
}

void World::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  objects_->BroadcastApplicationPause(paused);
}

}  // namespace engine
