/*
 * Keeps the master volume and pause flag usable with or without an audio system. Setters store the
 * value here and forward it to the system if there is one; getters ask the system first and fall
 * back to the stored copy.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {
// Kept when no audio system is installed, so reads give back what was set.
float gVolume = 1.0f;
bool gPaused = false;

// Restores the stored copies alone; an installed audio system is not told.
void ResetListener() {
  gVolume = 1.0f;
  gPaused = false;
}
}  // namespace

void AudioListener::RegisterStatics() { Statics::Register("engine.AudioListener", &ResetListener); }

float AudioListener::volume() {
  AudioSystem* audio = AudioSystem::Get();
  return audio ? audio->masterVolume() : gVolume;
}

void AudioListener::SetVolume(float volume) {
  gVolume = std::clamp(volume, 0.0f, 1.0f);
  if (AudioSystem* audio = AudioSystem::Get()) audio->SetMasterVolume(gVolume);
}

bool AudioListener::pause() {
  AudioSystem* audio = AudioSystem::Get();
  return audio ? audio->listenerPaused() : gPaused;
}

void AudioListener::SetPause(bool paused) {
  gPaused = paused;
  if (AudioSystem* audio = AudioSystem::Get()) audio->SetListenerPaused(paused);
}

}  // namespace engine
