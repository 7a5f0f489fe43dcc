#pragma once

#include <functional>
#include <string>

namespace engine {

// Application-wide facts and requests of the current world.
class Application {
 public:
  static const std::string& productName();
  static const std::string& version();
  static bool isPlaying();
  static void Quit();
  static bool quitRequested();
  // Opens an outward link through the platform's opener (installed by the platform layer).
  static void OpenURL(const std::string& url);
  static void SetUrlOpener(std::function<void(const std::string&)> opener);
  static bool isPaused();
  // Raises OnApplicationPause on every behaviour when the state changes.
  static void SetPaused(bool paused);
};

}  // namespace engine
