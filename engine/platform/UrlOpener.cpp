/*
 * Decides whether an address may be handed to the system. IsSafe tests length and characters
 * first, then takes the scheme from SchemeOf, checks it against a list of refused ones and looks
 * at what follows the colon; the first test that fails fills reason.
 */
#include "engine/platform/UrlOpener.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

// Returns the lower-case text before the first colon, or nothing if it breaks the scheme rules:
// HTTP:a gives http, 1a:b gives an empty string. Lower case is needed for the exact comparisons
// later.
std::string SchemeOf(const std::string& url) {
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
    if (!ok) return {};
    scheme += static_cast<char>(std::tolower(c));
  }
  return scheme;
}

bool IsLocalScheme(const std::string& scheme) {
  static const std::array<const char*, 10> kLocal{"file",  "javascript", "data",      "vbscript", "about",
                                                  "blob",  "filesystem", "view-source", "jar",    "smb"};
  for (const char* local : kLocal) {
    if (scheme == local) return true;
  }
  return false;
}

}  // namespace

bool UrlOpener::IsSafe(const std::string& url, std::string& reason) {
  if (url.empty()) {
    reason = "the address is empty";
    return false;
  }
  if (url.size() > kMaxLength) {
    reason = "the address is too long";
    return false;
  }
  for (char c : url) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) {
      reason = "the address contains spaces or control characters";
      return false;
    }
  }
  std::string scheme = SchemeOf(url);
  if (scheme.empty()) {
    reason = "the address has no scheme";
    return false;
  }
  if (IsLocalScheme(scheme)) {
    reason = "the scheme \"" + scheme + "\" is not allowed";
    return false;
  }
  std::string rest = url.substr(scheme.size() + 1);
  // For a web address the rest //a passes, while ///a has a slash where the host should start and
  // // is too short.
  if ((scheme == "http" || scheme == "https") && (rest.size() < 3 || rest.compare(0, 2, "//") != 0 || rest[2] == '/')) {
    reason = "the web address has no host";
    return false;
  }
  if (rest.empty()) {
    reason = "the address is only a scheme";
    return false;
  }
  return true;
}

}  // namespace engine
