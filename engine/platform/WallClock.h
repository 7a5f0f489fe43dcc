#pragma once

#include <string>

namespace engine {

// The current calendar time as text, for log records and file names (not game time).
class WallClock {
 public:
  // strftime format; UTC or the machine's local time.
  static std::string Now(const char* format, bool utc);
};

}  // namespace engine
