/*
 * Loads or checks a content folder's project, templates, scenes and data assets and gathers the
 * problems as text instead of stopping at the first. An empty result means that nothing was
 * reported. CheckContent loads the project first, since it then asks the world's DataSystem for
 * the scene list, and afterwards feeds the paths found by JsonFiles to the matching checker.
 */
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/DataSystem.h"
#include "engine/data/InstallData.h"
#include "engine/data/SceneFile.h"

namespace engine {

namespace {
// Content-relative paths of the JSON files under one folder, sorted.
std::vector<std::string> JsonFiles(const std::string& contentDir, const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  std::error_code ec;
  fs::path root = fs::path(contentDir) / folder;
  // A folder that does not exist counts as empty, not as an error.
  if (!fs::is_directory(root, ec)) return out;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json") {
      // generic_string() gives forward slashes on Windows too; Assets::CheckPath refuses
      // backslashes.
      out.push_back(fs::relative(it->path(), contentDir, ec).generic_string());
    }
  }
  // Directory order is unspecified, so sorting keeps the report order stable.
  std::sort(out.begin(), out.end());
  return out;
}

void Add(std::vector<std::string>& all, const std::vector<std::string>& found) {
  all.insert(all.end(), found.begin(), found.end());
}
}  // namespace

std::vector<std::string> CheckContent(World& world, const std::string& contentDir) {
  std::vector<std::string> errors;
  std::string error;
  if (!LoadProject(world, contentDir, error)) errors.push_back(error);
  // The scenes of the build (wherever they are) and every file of the scenes folder.
  std::vector<std::string> scenes = world.GetSystem<DataSystem>()->sceneFiles();
  for (const std::string& path : JsonFiles(contentDir, "scenes")) {
    if (std::find(scenes.begin(), scenes.end(), path) == scenes.end()) scenes.push_back(path);
  }
  for (const std::string& path : JsonFiles(contentDir, "templates")) Add(errors, SceneFile::Check(path, true));
  for (const std::string& path : scenes) Add(errors, SceneFile::Check(path, false));
  for (const char* folder : {"data", "materials"}) {
    for (const std::string& path : JsonFiles(contentDir, folder)) {
      if (!Assets::LoadDataAsset(path, error)) errors.push_back(error);
    }
  }
  return errors;
}

}  // namespace engine
