/*
 * Formats the current time with strftime in a 64 byte buffer; text that does not fit gives an
 * empty string.
 */
#include "engine/platform/WallClock.h"

#include <ctime>

namespace engine {

std::string WallClock::Now(const char* format, bool utc) {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  if (utc) {
    gmtime_r(&now, &parts);
  } else {
    localtime_r(&now, &parts);
  }
  char buffer[64];
  if (std::strftime(buffer, sizeof buffer, format, &parts) == 0) return {};
  return buffer;
}

}  // namespace engine
