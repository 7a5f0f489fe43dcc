#pragma once

#include <string>

namespace engine {

// Hands an outward link to whatever the system opens links with.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Called only with addresses that passed IsSafe.
  virtual void Open(const std::string& url) = 0;

  // An address may be opened when it is http(s) with a host, or another app's link
  // scheme ("name://..." or "name:..."), has no spaces or control characters, and does
  // not name a local resource or script (file:, javascript:, data: and the like).
  static bool IsSafe(const std::string& url, std::string& reason);
  static constexpr size_t kMaxLength = 4096;
};

}  // namespace engine
