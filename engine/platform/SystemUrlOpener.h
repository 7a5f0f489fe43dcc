#pragma once

#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine {

// Starts the desktop's link opener (xdg-open; open on macOS) with the address as its
// single argument, without a shell. In the browser build the page opens the link.
class SystemUrlOpener : public UrlOpener {
 public:
  explicit SystemUrlOpener(std::string program = kDefaultProgram);
  ~SystemUrlOpener() override;

  void Open(const std::string& url) override;
  // Collects openers that have finished.
  void Reap();
  size_t runningCount() const { return children_.size(); }

#ifdef __APPLE__
  static constexpr const char* kDefaultProgram = "open";
#else
  static constexpr const char* kDefaultProgram = "xdg-open";
#endif

 private:
  std::string program_;
  std::vector<int> children_;
};

}  // namespace engine
