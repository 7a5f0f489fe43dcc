#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/ObjectManager.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/System.h"

namespace engine {

// One launch of the game: objects, scenes, routines, time and the facilities (systems)
// added to it. Creating a world resets all registered static state.
class World {
 public:
  struct Options {
    // Seconds per frame when the world is driven step by step (headless, tests).
    float frameDelta = 1.0f / 60.0f;
    // Measure frames with the real clock instead of frameDelta.
    bool realClock = false;
    bool headless = true;
    uint32_t seed = 12345u;
    bool echoLog = false;
    std::string dataDir;
    std::string contentDir;
  };

  World();
  explicit World(Options options);
  virtual ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool Exists();

  // Runs one frame of the loop.
  void Frame();
  void RunFrames(int count);
  // Runs until Application::Quit or maxFrames (negative: no limit), pacing frames to the
  // target frame rate when the real clock drives the world.
  void Run(int maxFrames = -1);

  ObjectManager& objects() { return *objects_; }
  RoutineScheduler& routines() { return *routines_; }
  SceneManager& scenes() { return *scenes_; }
  ProjectSettings& project() { return project_; }
  const Options& options() const { return options_; }
  void SetFrameDelta(float seconds) { options_.frameDelta = seconds; }

  template <class T, class... A>
  T& AddSystem(A&&... args);
  template <class T>
  T* GetSystem() const;
  void BeforeSceneUnload();

  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  bool paused() const { return paused_; }
  void SetPaused(bool paused);
  std::function<void(const std::string&)>& urlOpener() { return urlOpener_; }

 private:
  float NextDelta();
  template <class F>
  void ForSystems(F&& f);

  Options options_;
  World* previous_ = nullptr;
  ProjectSettings project_;
  std::vector<std::pair<std::type_index, std::unique_ptr<System>>> systems_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<ObjectManager> objects_;
  std::unique_ptr<SceneManager> scenes_;
  std::function<void(const std::string&)> urlOpener_;
  std::chrono::steady_clock::time_point lastFrame_;
  bool clockStarted_ = false;
  bool quitRequested_ = false;
  bool paused_ = false;
};

template <class T, class... A>
T& World::AddSystem(A&&... args) {
  auto system = std::make_unique<T>(std::forward<A>(args)...);
  T& ref = *system;
  systems_.emplace_back(std::type_index(typeid(T)), std::move(system));
  return ref;
}

template <class T>
T* World::GetSystem() const {
  for (auto& [type, system] : systems_) {
    if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
  }
  return nullptr;
}

}  // namespace engine
