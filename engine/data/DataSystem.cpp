/*
 * Caches scene data for a world, so a content file is read and parsed once until its entry is
 * dropped. Parse answers from the cache, or reads the file and hands the text to ParseText, which
 * stores the document. Failures return null with a message in error and cache nothing, so the next
 * call tries again.
 */
#include "engine/data/DataSystem.h"

#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/DataAsset.h"

namespace engine {

namespace {
constexpr std::streamoff kMaxFileBytes = 64 * 1024 * 1024;
}

DataSystem::~DataSystem() = default;

DataSystem& DataSystem::Current() {
  World& world = World::Current();
  if (DataSystem* data = world.GetSystem<DataSystem>()) return *data;
  return world.AddSystem<DataSystem>(world.options().contentDir);
}

void DataSystem::SetContentDir(const std::string& dir) {
  if (dir == contentDir_) return;
  Clear();  // cached files belong to the old folder
  contentDir_ = dir;
}

std::shared_ptr<const Json> DataSystem::Parse(const std::string& path, std::string& error) {
  if (auto it = parsed_.find(path); it != parsed_.end()) return it->second;
  std::ifstream in(Assets::ResolvePath(path), std::ios::binary);
  if (!in) {
    error = path + ": file not found";
    return nullptr;
  }
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  // tellg gives -1 on failure, which must be caught before size becomes an unsigned string length.
  if (size < 0 || size > kMaxFileBytes) {
    error = path + ": file cannot be read or is too large";
    return nullptr;
  }
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), size);
  return ParseText(path, text, error);
}

std::shared_ptr<const Json> DataSystem::ParseText(const std::string& path, const std::string& text,
                                                  std::string& error) {
  auto doc = std::make_shared<Json>();
  try {
    *doc = Json::parse(text);
  } catch (const Json::exception& e) {
    error = path + ": not valid JSON (" + e.what() + ")";
    return nullptr;
  }
  // New content has not been validated, so an earlier validation mark must go. Text that fails to
  // parse returns above, leaving the old document and mark in place.
  validatedScenes_.erase(path);
  parsed_[path] = doc;
  return doc;
}

std::string DataSystem::CycleThrough(const std::string& path) const {
  std::string text;
  bool inCycle = false;
  // The report starts where path first occurs: with a, b, c loading, asking for b gives "b -> c ->
  // b".
  for (const std::string& s : loading_) {
    if (s == path) inCycle = true;
    if (inCycle) text += s + " -> ";
  }
  return inCycle ? text + path : std::string();
}

void DataSystem::Clear() {
  for (auto& [_, ref] : templates_) {
    if (ref) Object::DestroyImmediate(ref.Get());
  }
  templates_.clear();
  dataAssets_.clear();
  loadedAssets_.clear();
  ClearParsed();
}

}  // namespace engine
