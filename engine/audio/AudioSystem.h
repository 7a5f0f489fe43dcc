#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/System.h"

namespace engine {

class World;
class NullAudioBackend;

enum class AudioOutput {
  Auto,    // a device when the world has a window, else the recorder
  Device,  // SDL audio (falls back to the recorder when no device opens)
  Record,  // the silent recording backend
};

// The world's sound output: its backend, the master volume and the named clips that scene
// data refers to (the synthesised game sounds and any clip added by code).
class AudioSystem : public System {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;

  // The current world's audio, or null when it has none.
  static AudioSystem* Get();

  AudioBackend& backend() { return *backend_; }
  // The recording backend when that is the one in use, else null.
  NullAudioBackend* recorder();

  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);
  // Paused by AudioListener::SetPause; the backend also pauses while the application is.
  bool listenerPaused() const { return listenerPaused_; }
  void SetListenerPaused(bool paused);

  // A clip by name ("click", or with its asset folder: "sounds/click"); synthesised game
  // sounds are made on first use and shared by every world. Null when unknown.
  std::shared_ptr<AudioClip> FindClip(const std::string& name);
  void AddClip(std::shared_ptr<AudioClip> clip);
  // Makes every synthesised clip now (the game does this at start-up).
  void Preload();

  void ProcessInput() override;

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::vector<std::shared_ptr<AudioClip>> clips_;
  float masterVolume_ = 1.0f;
  bool listenerPaused_ = false;
  bool backendPaused_ = false;
};

// Adds the audio system to the world and registers the audio components for scene data.
void InstallAudio(World& world, AudioOutput output = AudioOutput::Auto);
// Registers AudioSource and AudioListener with scene data; idempotent.
void RegisterAudioTypes();

}  // namespace engine
