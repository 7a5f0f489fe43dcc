/*
 * Turns content paths into shared assets and caches them in the current DataSystem. A typed
 * request goes either to the loader registered for that type or, for JSON data assets, to
 * LoadDataAsset, which parses the document and has BuildDataAsset fill a new object through
 * reflection. Failures come back as null with a text in error and do not enter the asset caches,
 * so a later call tries again. Loader registrations are shared by all worlds, unlike the cached
 * assets.
 */
#include "engine/data/Assets.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataSystem.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Reflection.h"

namespace engine {

namespace {
// A function-local static is built on first use, so a loader can be registered from another file's
// static initializer whatever the initialization order.
std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&, std::string&)>>& loaders() {
  static std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&, std::string&)>> l;
  return l;
}

std::shared_ptr<DataAsset> BuildDataAsset(const std::string& path, const Json& doc, std::string& error) {
  if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
    error = path + ": a data asset is {\"type\": \"Name\", \"fields\": {...}}";
    return nullptr;
  }
  // Rejecting other keys catches a misspelt "fields", which would otherwise leave the asset at its
  // defaults without a message.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "type" && it.key() != "fields") {
      error = path + ": unknown key '" + it.key() + "' (a data asset has \"type\" and \"fields\")";
      return nullptr;
    }
  }
  const std::string& typeName = doc["type"].get_ref<const std::string&>();
  const TypeInfo* info = Reflection::Find(typeName);
  if (!info || info->kind != TypeKind::Asset || !info->createAsset) {
    error = path + ": unknown data asset type '" + typeName + "'";
    return nullptr;
  }
  std::shared_ptr<DataAsset> asset = info->createAsset();
  ReadContext ctx;
  ctx.SetFile(path);
  ctx.SetObject("asset '" + typeName + "'");
  if (auto fields = doc.find("fields"); fields != doc.end()) {
    Reflection::ReadFields(*info, info->fromAsset(*asset), *fields, ctx);
  }
  if (ctx.failed()) {
    error = ctx.JoinedErrors();
    return nullptr;
  }
  return asset;
}
}  // namespace

bool Assets::CheckPath(const std::string& path, std::string& error) {
  bool bad = path.empty() || path[0] == '/' || path.find('\\') != std::string::npos ||
             path.find(':') != std::string::npos || path.find('\0') != std::string::npos;
  // Compares whole segments between slashes, so "a/../b" is refused at its second segment while
  // "a..b" passes. The last segment ends at size(), which pushes start past the end and stops the
  // loop.
  for (size_t start = 0; !bad && start <= path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) bad = true;
    start = end + 1;
  }
  if (bad) error = "'" + path + "' is not a path inside the content folder";
  return !bad;
}

std::string Assets::ResolvePath(const std::string& path) {
  const std::string& dir = DataSystem::Current().contentDir();
  if (dir.empty() || (!path.empty() && path[0] == '/')) return path;
  return dir.back() == '/' ? dir + path : dir + "/" + path;
}

void Assets::SetLoader(std::type_index type, AnyLoader loader) { loaders()[type] = std::move(loader); }

const Assets::AnyLoader* Assets::FindLoader(std::type_index type) {
  auto it = loaders().find(type);
  return it == loaders().end() ? nullptr : &it->second;
}

std::shared_ptr<void> Assets::LoadWithLoader(std::type_index type, const std::string& path, std::string& error) {
  auto& cache = DataSystem::Current().loadedAssets();
  // The type is part of the key because loaders for two types may build different objects from one
  // path.
  auto key = std::make_pair(type, path);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  const AnyLoader* loader = FindLoader(type);
  std::string why;
  std::shared_ptr<void> asset = loader ? (*loader)(path, why) : nullptr;
  if (!asset) {
    error = path + ": " + (why.empty() ? std::string("cannot be loaded") : why);
    return nullptr;
  }
  cache[key] = asset;
  return asset;
}

std::shared_ptr<DataAsset> Assets::LoadDataAsset(const std::string& path, std::string& error) {
  if (!CheckPath(path, error)) return nullptr;
  DataSystem& data = DataSystem::Current();
  if (auto it = data.dataAssets().find(path); it != data.dataAssets().end()) return it->second;
  if (std::string cycle = data.CycleThrough(path); !cycle.empty()) {
    error = "asset reference cycle: " + cycle;
    return nullptr;
  }
  // Lives until the function returns and so spans the reading of the fields, where an asset
  // reference can call LoadDataAsset again while this path is still unfinished.
  DataSystem::Building building(data, path);
  std::shared_ptr<const Json> doc = data.Parse(path, error);
  if (!doc) return nullptr;
  std::shared_ptr<DataAsset> asset = BuildDataAsset(path, *doc, error);
  if (!asset) return nullptr;
  asset->assetPath_ = path;
  data.dataAssets()[path] = asset;
  return asset;
}

void Assets::ClearCache() {
  DataSystem& data = DataSystem::Current();
  // Assets held by a shared_ptr elsewhere survive, but plain pointers obtained from Assets::Load
  // may dangle afterwards.
  data.dataAssets().clear();
  data.loadedAssets().clear();
}

void Assets::LogFailure(const std::string& path, const std::string& error) {
  Log::Error("Asset '" + path + "' could not be loaded: " + error);
}

}  // namespace engine
