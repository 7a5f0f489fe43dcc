#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/data/Assets.h"

namespace engine {

// A reference to a shared asset by content-relative path, resolved on first use.
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  explicit AssetRef(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  bool empty() const { return path_.empty(); }
  explicit operator bool() const { return get() != nullptr; }

  // nullptr (with a logged error) when the asset cannot be loaded.
  const T* get() const { return shared().get(); }
  const T* operator->() const { return get(); }
  const T& operator*() const { return *get(); }
  std::shared_ptr<T> shared() const {
    if (path_.empty()) return nullptr;
    if (auto held = resolved_.lock()) return held;
    std::shared_ptr<T> loaded = Assets::LoadShared<T>(path_);
    resolved_ = loaded;
    return loaded;
  }

  friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.path_ == b.path_; }

 private:
  std::string path_;
  // Weak, so an asset cache that goes with its world is not kept alive here.
  mutable std::weak_ptr<T> resolved_;
};

}  // namespace engine
