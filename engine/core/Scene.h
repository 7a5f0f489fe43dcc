#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

// A value handle to a scene, valid while the scene manager knows it.
class Scene {
 public:
  Scene() = default;
  explicit Scene(int handle) : handle_(handle) {}

  int handle() const { return handle_; }
  bool IsValid() const;
  const std::string& name() const;
  int buildIndex() const;
  // False from the moment the scene starts unloading, so OnDestroy can tell.
  bool isLoaded() const;
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const;

  friend bool operator==(Scene a, Scene b) { return a.handle_ == b.handle_; }

 private:
  int handle_ = 0;
};

}  // namespace engine
