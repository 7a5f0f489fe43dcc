/*
 * Turns a pattern number into one vibration pulse, and does nothing until SetActive has switched
 * it on.
 */
#include "engine/platform/SystemHaptics.h"

#include <array>
#include <cstddef>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

int SystemHaptics::PatternMilliseconds(int pattern) {
  // Selection, success, warning, failure, light, medium, heavy impact.
  static constexpr std::array<int, 7> kLengths{10, 30, 40, 60, 15, 25, 40};
  // A number outside the table gives 0, which Play takes as nothing to do: 3 gives 60, while 7 and
  // -1 give 0.
  return pattern >= 0 && pattern < static_cast<int>(kLengths.size()) ? kLengths[static_cast<std::size_t>(pattern)] : 0;
}

void SystemHaptics::SetActive(bool active) { active_ = active; }

void SystemHaptics::Play(int pattern) {
  if (!active_) return;
  int milliseconds = PatternMilliseconds(pattern);
  if (milliseconds <= 0) return;
#ifdef __EMSCRIPTEN__
  EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, milliseconds);
#endif
}

}  // namespace engine
