#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/data/DataAsset.h"

namespace engine {

// Shared assets by content-relative path, loaded once per path in the current world.
// JSON data assets ({"type": "RingsData", "fields": {...}}) are built through reflection;
// other kinds (procedural meshes, sprites, sound clips) come from a loader registered for
// their type.
class Assets {
 public:
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const std::string& path, std::string& error)>;

  // nullptr and a logged error when the asset is missing or bad.
  template <class T>
  static const T* Load(const std::string& path) {
    return LoadShared<T>(path).get();
  }
  template <class T>
  static std::shared_ptr<T> LoadShared(const std::string& path);
  // Like LoadShared, but hands the error to the caller instead of logging it.
  template <class T>
  static std::shared_ptr<T> TryLoad(const std::string& path, std::string& error);

  // Replaces JSON loading for T (idempotent; the last registration wins).
  template <class T>
  static void RegisterLoader(Loader<T> loader);
  template <class T>
  static bool HasLoader() {
    return FindLoader(typeid(T)) != nullptr;
  }

  // A JSON data asset by path, whatever its registered type.
  static std::shared_ptr<DataAsset> LoadDataAsset(const std::string& path, std::string& error);
  // The file behind a content-relative path, inside the world's content folder.
  static std::string ResolvePath(const std::string& path);
  // Paths named in data must stay inside the content folder: relative, no "..", no "\\".
  static bool CheckPath(const std::string& path, std::string& error);
  // Forgets every loaded asset of the current world (tests and benchmarks).
  static void ClearCache();

 private:
  using AnyLoader = std::function<std::shared_ptr<void>(const std::string&, std::string&)>;
  static void SetLoader(std::type_index type, AnyLoader loader);
  static const AnyLoader* FindLoader(std::type_index type);
  static std::shared_ptr<void> LoadWithLoader(std::type_index type, const std::string& path, std::string& error);
  static void LogFailure(const std::string& path, const std::string& error);
};

template <class T>
std::shared_ptr<T> Assets::TryLoad(const std::string& path, std::string& error) {
  if (!CheckPath(path, error)) return nullptr;
  if (FindLoader(typeid(T))) return std::static_pointer_cast<T>(LoadWithLoader(typeid(T), path, error));
  if constexpr (std::is_base_of_v<DataAsset, T>) {
    std::shared_ptr<DataAsset> asset = LoadDataAsset(path, error);
    if (!asset) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed) error = path + ": the asset is not of the expected type";
    return typed;
  } else {
    error = path + ": no loader is registered for this asset type";
    return nullptr;
  }
}

template <class T>
std::shared_ptr<T> Assets::LoadShared(const std::string& path) {
  std::string error;
  std::shared_ptr<T> asset = TryLoad<T>(path, error);
  if (!asset) LogFailure(path, error);
  return asset;
}

template <class T>
void Assets::RegisterLoader(Loader<T> loader) {
  SetLoader(typeid(T), [loader](const std::string& path, std::string& error) -> std::shared_ptr<void> {
    return loader(path, error);
  });
}

}  // namespace engine
