#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Tags, layer names and named settings of the project (content/project.json).
class ProjectSettings {
 public:
  static constexpr int kLayerCount = 32;

  ProjectSettings();

  const std::vector<std::string>& tags() const { return tags_; }
  bool HasTag(const std::string& tag) const;
  void AddTag(const std::string& tag);

  // Empty string for an unnamed layer; -1 for an unknown name.
  const std::string& LayerToName(int layer) const;
  int NameToLayer(const std::string& name) const;
  void SetLayerName(int layer, const std::string& name);

  // Outward links, service addresses and similar values kept out of the code.
  std::string Setting(const std::string& key, const std::string& fallback = "") const;
  void SetSetting(const std::string& key, const std::string& value);
  const std::map<std::string, std::string>& settings() const { return settings_; }

  const std::string& productName() const { return productName_; }
  void SetProductName(const std::string& value) { productName_ = value; }
  const std::string& version() const { return version_; }
  void SetVersion(const std::string& value) { version_ = value; }

  // The settings of the current world.
  static ProjectSettings& Current();

 private:
  std::vector<std::string> tags_;
  std::array<std::string, kLayerCount> layers_;
  std::map<std::string, std::string> settings_;
  std::string productName_ = "Rings";
  std::string version_ = "1.0";
};

}  // namespace engine
