#pragma once

#include <string>

namespace engine {

// Base of every authored data asset (content/data/*.json, content/materials/*.json).
// Assets are loaded once per path and shared; treat them as read-only.
class DataAsset {
 public:
  virtual ~DataAsset() = default;
  // The content-relative path the asset was loaded from.
  const std::string& assetPath() const { return assetPath_; }

 private:
  friend class Assets;
  std::string assetPath_;
};

}  // namespace engine
