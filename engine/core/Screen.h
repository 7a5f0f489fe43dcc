#pragma once

namespace engine {

// The screen the game draws to, in pixels. Without a window it is a virtual portrait
// phone screen, so projections and layouts work the same in tests.
class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static void SetResolution(int width, int height);
  static void SetDpi(float dpi);
  static void Reset();

  static constexpr int kVirtualWidth = 1080;
  static constexpr int kVirtualHeight = 1920;
  static constexpr float kVirtualDpi = 480.0f;
};

}  // namespace engine
