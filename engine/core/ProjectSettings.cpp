/*
 * Keeps the project's tags in a duplicate-free list, its layer names in a fixed table indexed by
 * layer number, and its named settings in a map. Lookups answer a miss with an empty string, -1 or
 * the caller's fallback, and out-of-range layers are ignored on writing. Current reaches the
 * instance owned by the current world.
 */
#include "engine/core/ProjectSettings.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

ProjectSettings::ProjectSettings()
    : tags_{"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"} {
  layers_[0] = "Default";
  layers_[1] = "TransparentFX";
  layers_[2] = "Ignore Raycast";
  // Slot 3 is skipped and stays empty, so LayerToName(3) returns an empty string until
  // SetLayerName fills it.
  layers_[4] = "Water";
  layers_[5] = "UI";
}

bool ProjectSettings::HasTag(const std::string& tag) const {
  return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

void ProjectSettings::AddTag(const std::string& tag) {
  if (!HasTag(tag)) tags_.push_back(tag);
}

const std::string& ProjectSettings::LayerToName(int layer) const {
  static const std::string none;
  return layer >= 0 && layer < kLayerCount ? layers_[static_cast<size_t>(layer)] : none;
}

int ProjectSettings::NameToLayer(const std::string& name) const {
  // Without this test an empty name would match the first unnamed slot, which is 3 after
  // construction.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (layers_[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

void ProjectSettings::SetLayerName(int layer, const std::string& name) {
  if (layer >= 0 && layer < kLayerCount) layers_[static_cast<size_t>(layer)] = name;
}

std::string ProjectSettings::Setting(const std::string& key, const std::string& fallback) const {
  auto it = settings_.find(key);
  return it == settings_.end() ? fallback : it->second;
}

void ProjectSettings::SetSetting(const std::string& key, const std::string& value) { settings_[key] = value; }

ProjectSettings& ProjectSettings::Current() { return World::Current().project(); }

}  // namespace engine
