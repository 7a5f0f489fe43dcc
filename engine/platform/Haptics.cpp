/*
 * Gates haptic requests before they reach the backend. The active flag lives in the current
 * world's PlatformSystem, so it starts out false with each new one.
 */
#include "engine/platform/Haptics.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PlatformSystem.h"

namespace engine {

void Haptics::SetActive(bool active) {
  PlatformSystem* platform = PlatformSystem::Find();
  // Repeating the current state returns here, so the backend is told only of changes.
  if (!platform || platform->hapticsActive() == active) return;
  platform->SetHapticsActive(active);
  platform->haptics().SetActive(active);
}

bool Haptics::active() {
  PlatformSystem* platform = PlatformSystem::Find();
  return platform && platform->hapticsActive();
}

void Haptics::Play(int pattern) {
  PlatformSystem* platform = PlatformSystem::Find();
  if (!platform || !platform->hapticsActive()) return;
  // Valid numbers are 0 to 6; a 7 is logged and dropped.
  if (pattern < 0 || pattern >= kPatternCount) {
    Log::Warning("Unknown haptic pattern " + std::to_string(pattern) + "; nothing played");
    return;
  }
  platform->haptics().Play(pattern);
}

}  // namespace engine
