/*
 * Serves template objects from a cache held by the current DataSystem, building each on first
 * demand. TryLoad does the work and reports through its error string, Load logs that error, and
 * TemplateRef::get keeps the object it got so that later calls skip the path lookup.
 */
#include "engine/data/Templates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/DataSystem.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TemplateRef.h"

namespace engine {

GameObject* Templates::TryLoad(const std::string& path, std::string& error) {
  if (!Assets::CheckPath(path, error)) return nullptr;
  DataSystem& data = DataSystem::Current();
  auto& cache = data.templates();
  // An entry whose Ref has gone null does not count as a hit; the template is then built again and
  // the entry overwritten.
  if (auto it = cache.find(path); it != cache.end() && it->second) return it->second.Get();
  if (std::string cycle = data.CycleThrough(path); !cycle.empty()) {
    error = "template reference cycle: " + cycle;
    return nullptr;
  }
  DataSystem::Building building(data, path);
  GameObject* made = SceneFile::BuildTemplate(path, error);
  // Only a success is cached, so a file that failed is tried again on the next call.
  if (made) cache[path] = Ref<GameObject>(made);
  return made;
}

GameObject* Templates::Load(const std::string& path) {
  std::string error;
  GameObject* made = TryLoad(path, error);
  if (!made) Log::Error("Template '" + path + "' could not be loaded: " + error);
  return made;
}

GameObject* TemplateRef::get() const {
  if (path_.empty()) return nullptr;
  if (GameObject* held = resolved_.Get()) return held;
  GameObject* loaded = Templates::Load(path_);
  // A failed load stores a null Ref, so the next get() loads, and logs, again.
  resolved_ = Ref<GameObject>(loaded);
  return loaded;
}

}  // namespace engine
