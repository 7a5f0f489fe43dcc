#pragma once

#include <string>

#include "engine/platform/DeviceBackend.h"

namespace engine {

// Device facts of the current world: the product, the screen and what the machine can do.
class Device {
 public:
  static const std::string& productName();
  static const std::string& version();
  static int screenWidth();
  static int screenHeight();
  static float dpi();
  static bool supportsVibration();
  static NetworkReachability internetReachability();
  static std::string model();
};

}  // namespace engine
