#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

// The scenes of the build, in build order, and the one that is loaded now.
class SceneManager {
 public:
  // Builds a scene's objects; returns false with a message when it cannot.
  using Builder = std::function<bool(Scene scene, std::string& error)>;
  // Checks, before anything is unloaded, that the scene can be built; false refuses the load.
  using Preparer = std::function<bool(std::string& error)>;

  SceneManager();

  void AddScene(const std::string& name, Builder build, Preparer prepare = {});

  static void LoadScene(int buildIndex);
  static void LoadScene(const std::string& name);
  static Scene GetActiveScene();
  static Scene GetSceneByBuildIndex(int buildIndex);
  static Scene GetSceneByName(const std::string& name);
  static int sceneCountInBuildSettings();
  static Event<Scene>& sceneLoaded();

  // Loads at once, replacing the current scene (start-up and tests).
  bool LoadNow(int buildIndex);
  // Makes an empty active scene, for scenes built by hand in tests.
  Scene CreateScene(const std::string& name);
  void ProcessRequest();
  bool hasRequest() const { return requested_ >= 0; }

  int activeHandle() const { return active_; }
  int dontDestroyOnLoadHandle() const { return dontDestroyOnLoad_; }
  int BuildIndexOf(const std::string& name) const;

  struct Record {
    std::string name;
    int buildIndex = -1;
    bool loaded = false;
  };
  const Record* Find(int handle) const;

 private:
  struct Entry {
    std::string name;
    Builder build;
    Preparer prepare;
  };
  int NewRecord(const std::string& name, int buildIndex);
  void UnloadActive();

  std::vector<Entry> build_;
  std::vector<Record> records_;  // index = handle - 1
  int active_ = 0;
  int dontDestroyOnLoad_ = 0;
  int requested_ = -1;
  Event<Scene> sceneLoaded_;
};

}  // namespace engine
