#pragma once

#include <string>

namespace engine {

class GameObject;

// Template files (content/templates/*.json) as template objects, built once per path in the
// current world. Object::Instantiate copies them into the active scene.
class Templates {
 public:
  // nullptr and a logged error when the file is missing or bad.
  static GameObject* Load(const std::string& path);
  static GameObject* TryLoad(const std::string& path, std::string& error);
};

}  // namespace engine
