#pragma once

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// A reference to a template file (content/templates/*.json) by its content-relative path.
// The template object is loaded once per path and shared; Instantiate copies it.
class TemplateRef {
 public:
  TemplateRef() = default;
  explicit TemplateRef(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  bool empty() const { return path_.empty(); }
  explicit operator bool() const { return get() != nullptr; }

  // The template object, or nullptr (with a logged error) when it cannot be loaded.
  GameObject* get() const;
  GameObject& operator*() const { return *get(); }
  GameObject* operator->() const { return get(); }

  friend bool operator==(const TemplateRef& a, const TemplateRef& b) { return a.path_ == b.path_; }

 private:
  std::string path_;
  mutable Ref<GameObject> resolved_;
};

}  // namespace engine
