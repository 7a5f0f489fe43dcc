/*
 * Keeps one process-wide screen size and density, which static calls read, replace or return to
 * the virtual defaults.
 */
#include "engine/core/Screen.h"

#include <algorithm>

namespace engine {

namespace {
struct ScreenState {
  int width = Screen::kVirtualWidth;
  int height = Screen::kVirtualHeight;
  float dpi = Screen::kVirtualDpi;
};
ScreenState& state() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
float Screen::dpi() { return state().dpi; }
void Screen::SetResolution(int width, int height) {
  // At least one pixel each way: a 0 x 0 request is stored as 1 x 1.
  state().width = std::max(width, 1);
  state().height = std::max(height, 1);
}
void Screen::SetDpi(float dpi) { state().dpi = dpi; }
void Screen::Reset() { state() = ScreenState{}; }

}  // namespace engine
