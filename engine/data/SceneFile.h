#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

// Scene and template files: {"objects": [ {id, name, tag, layer, active, transform
// {position, rotation (Euler degrees), scale}, parent, components [{type, enabled, fields}]}
// or {id, template, name, tag, layer, active, transform, parent} ]}. Objects come after their
// parent; references inside the file use ids. Parsed files are cached per world.
class SceneFile {
 public:
  // Parses and checks everything (types, fields, values, ids, templates, assets) without
  // touching the active scene. A file that passed is not checked again while it stays cached.
  static bool Prepare(const std::string& path, std::string& error);
  // Builds the file's objects into the active scene (call inside a batch). On failure
  // nothing it made is left behind.
  static bool Build(const std::string& path, std::string& error, std::vector<GameObject*>* roots = nullptr);
  // Builds a template file (one root object) as template objects; nullptr on failure.
  static GameObject* BuildTemplate(const std::string& path, std::string& error);
  // Every problem of the file, one message each.
  static std::vector<std::string> Check(const std::string& path, bool isTemplate);
};

}  // namespace engine
