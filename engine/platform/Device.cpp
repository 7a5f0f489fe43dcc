/*
 * Answers static queries about the product, the screen and the machine. Product, version and
 * screen values are forwarded to Application and Screen; the hardware queries look up the current
 * world's PlatformSystem on each call and ask its device backend.
 */
#include "engine/platform/Device.h"

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/platform/PlatformSystem.h"

namespace engine {

const std::string& Device::productName() { return Application::productName(); }
const std::string& Device::version() { return Application::version(); }
int Device::screenWidth() { return Screen::width(); }
int Device::screenHeight() { return Screen::height(); }
float Device::dpi() { return Screen::dpi(); }

bool Device::supportsVibration() {
  PlatformSystem* platform = PlatformSystem::Find();
  return platform && platform->device().supportsVibration();
}

// Without a platform the answer is NotReachable, so callers see the same as when offline.
NetworkReachability Device::internetReachability() {
  PlatformSystem* platform = PlatformSystem::Find();
  return platform ? platform->device().internetReachability() : NetworkReachability::NotReachable;
}

std::string Device::model() {
  PlatformSystem* platform = PlatformSystem::Find();
  return platform ? platform->device().model() : std::string();
}

}  // namespace engine
