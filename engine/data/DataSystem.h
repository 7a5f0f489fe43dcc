#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/data/Json.h"

namespace engine {

class DataAsset;
class GameObject;

// The per-world caches of scene data: parsed files, shared assets and template objects.
class DataSystem : public System {
 public:
  explicit DataSystem(std::string contentDir) : contentDir_(std::move(contentDir)) {}
  ~DataSystem() override;

  // The folder content-relative paths are read from.
  const std::string& contentDir() const { return contentDir_; }
  void SetContentDir(const std::string& dir);

  // The current world's data system (added on first use if the world has none).
  static DataSystem& Current();

  // A content file parsed once per path (content-relative, or absolute).
  std::shared_ptr<const Json> Parse(const std::string& path, std::string& error);
  // Parses text as the content of `path` and caches it (tools, fuzzing, generated content).
  std::shared_ptr<const Json> ParseText(const std::string& path, const std::string& text, std::string& error);
  bool IsParsed(const std::string& path) const { return parsed_.count(path) != 0; }

  std::map<std::string, std::shared_ptr<DataAsset>>& dataAssets() { return dataAssets_; }
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& loadedAssets() { return loadedAssets_; }
  std::map<std::string, Ref<GameObject>>& templates() { return templates_; }
  // "a -> b -> a" when building `path` now would close a reference cycle, else empty.
  std::string CycleThrough(const std::string& path) const;
  // Marks a file as being built while in scope (for cycle reports).
  class Building {
   public:
    Building(DataSystem& data, const std::string& path) : data_(data) { data_.loading_.push_back(path); }
    ~Building() { data_.loading_.pop_back(); }
    Building(const Building&) = delete;
    Building& operator=(const Building&) = delete;

   private:
    DataSystem& data_;
  };
  std::set<std::string>& validatedScenes() { return validatedScenes_; }

  // The scene files of the project, in build order.
  const std::vector<std::string>& sceneFiles() const { return sceneFiles_; }
  void AddSceneFile(const std::string& path) { sceneFiles_.push_back(path); }

  // Forgets everything: parsed files, assets, template objects (destroyed) and validations.
  void Clear();
  // Forgets only the parsed files (the next load reads from disk again).
  void ClearParsed() {
    parsed_.clear();
    validatedScenes_.clear();
  }

 private:
  std::map<std::string, std::shared_ptr<const Json>> parsed_;
  std::map<std::string, std::shared_ptr<DataAsset>> dataAssets_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> loadedAssets_;
  std::map<std::string, Ref<GameObject>> templates_;
  std::vector<std::string> loading_;
  std::set<std::string> validatedScenes_;
  std::string contentDir_;
  std::vector<std::string> sceneFiles_;
};

}  // namespace engine
