/*
 * Implements the enabled flag and the coroutine calls of a behaviour by passing the work on to the
 * current world's object manager and routine scheduler.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectManager.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
  if (value == enabled_) return;
  // The flag changes before the manager is told, so the manager sees the new state.
  enabled_ = value;
  World::Current().objects().OnEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

Coroutine Behaviour::StartCoroutine(Routine routine) {
  // Only the object's activity matters here; a disabled behaviour on an active object may still
  // start routines.
  if (!gameObject().activeInHierarchy()) {
    Log::Warning("Coroutine couldn't be started because the game object '" + gameObject().name() +
                 "' is inactive");
    return {};
  }
  return World::Current().routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(Coroutine handle) {
  if (handle) World::Current().routines().Stop(handle);
}

void Behaviour::StopAllCoroutines() { World::Current().routines().StopAll(*this); }

}  // namespace engine
