#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

template <class T>
class Reflector;

// The ears of the scene. Its static volume is the master volume of all sound (0..1).
class AudioListener : public Behaviour {
 public:
  static float volume();
  static void SetVolume(float volume);
  // Pauses or resumes every sound.
  static bool pause();
  static void SetPause(bool paused);

  static void RegisterStatics();
  static void Reflect(Reflector<AudioListener>&) {}
};

}  // namespace engine
