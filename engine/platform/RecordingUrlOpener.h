#pragma once

#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine {

// URL opener for tests and bots: remembers the addresses instead of opening them.
class RecordingUrlOpener : public UrlOpener {
 public:
  void Open(const std::string& url) override { opened_.push_back(url); }
  const std::vector<std::string>& opened() const { return opened_; }
  void Clear() { opened_.clear(); }

 private:
  std::vector<std::string> opened_;
};

}  // namespace engine
