/*
 * Gives static access to application-wide state that is in fact held by the current world. Apart
 * from isPlaying, the methods call World::Current() directly, so they need a world to exist.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

const std::string& Application::productName() { return World::Current().project().productName(); }
const std::string& Application::version() { return World::Current().project().version(); }
bool Application::isPlaying() { return World::Exists(); }
void Application::Quit() { World::Current().RequestQuit(); }
bool Application::quitRequested() { return World::Current().quitRequested(); }

void Application::OpenURL(const std::string& url) {
  auto& opener = World::Current().urlOpener();
  // The opener is an empty function until one is set, and calling an empty std::function throws.
  if (!opener) {
    Log::Warning("No URL opener is installed; not opening " + url);
    return;
  }
  opener(url);
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
  // The opener is stored in the current world, not in the process.
  World::Current().urlOpener() = std::move(opener);
}

bool Application::isPaused() { return World::Current().paused(); }
void Application::SetPaused(bool paused) { World::Current().SetPaused(paused); }

}  // namespace engine
