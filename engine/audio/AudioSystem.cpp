/*
 * Connects a world to its sound output and resolves clip names to audio data. InstallAudio
 * registers the types, picks a backend and adds the system to the world; from then on ProcessInput
 * passes pause changes to that backend. Name lookups try clips added to this system first, then a
 * process-wide cache of synthesised ones, and the asset loader goes on to .wav files when both
 * fail.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Reflection.h"

namespace engine {

namespace {

// Synthesised clips are immutable, so one set serves every world of the process.
std::shared_ptr<AudioClip> SynthesisedClip(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<AudioClip>> made;
  // The lock is held while a clip is generated too, so two threads asking for the same name cannot
  // both make it.
  std::lock_guard<std::mutex> lock(mutex);
  auto it = made.find(name);
  if (it != made.end()) return it->second;
  const auto& names = AudioSynth::Names();
  // Unknown names stop here because Generate would log an error for them, and FindClip and the
  // asset loader use this as a plain test before trying elsewhere.
  if (std::find(names.begin(), names.end(), name) == names.end()) return nullptr;
  auto clip = AudioSynth::Generate(name);
  made[name] = clip;
  return clip;
}

std::string BareName(const std::string& name) {
  // Drops the folder only at the very start: "sounds/click" becomes "click", while "click" is
  // returned as it is.
  static const std::string folder = "sounds/";
  return name.rfind(folder, 0) == 0 ? name.substr(folder.size()) : name;
}

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  // Opening a device may yield null, and the recorder takes its place, so the other methods can
  // use backend_ without a null check.
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Get() {
  if (!World::Exists()) return nullptr;
  return World::Current().GetSystem<AudioSystem>();
}

NullAudioBackend* AudioSystem::recorder() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = volume;
  backend_->SetMasterVolume(volume);
}

// Stores the wish only; ProcessInput combines it with the world's own pause and tells the backend.
void AudioSystem::SetListenerPaused(bool paused) { listenerPaused_ = paused; }

std::shared_ptr<AudioClip> AudioSystem::FindClip(const std::string& name) {
  std::string bare = BareName(name);
  // Added clips are searched first, so one of them can replace a synthesised sound of the same
  // name in this world.
  for (const auto& c : clips_) {
    if (c->name() == bare) return c;
  }
  return SynthesisedClip(bare);
}

void AudioSystem::AddClip(std::shared_ptr<AudioClip> clip) {
  if (!clip) return;
  // The old clip of that name must go before the move below, since the comparison still reads the
  // new clip. Anyone holding the old clip keeps it alive.
  std::erase_if(clips_, [&](const std::shared_ptr<AudioClip>& c) { return c->name() == clip->name(); });
  clips_.push_back(std::move(clip));
}

void AudioSystem::Preload() {
  for (const std::string& name : AudioSynth::Names()) SynthesisedClip(name);
}

void AudioSystem::ProcessInput() {
  // Sound stops while the application is paused or the listener is.
  bool paused = listenerPaused_ || (World::Exists() && World::Current().paused());
  // The backend hears about changes only, not about every frame.
  if (paused == backendPaused_) return;
  backendPaused_ = paused;
  backend_->SetPaused(paused);
}

static std::shared_ptr<AudioClip> LoadClipAsset(const std::string& path, std::string& error) {
  if (AudioSystem* audio = AudioSystem::Get()) {
    // With an audio system present, clips added by code are found as well; without one, the
    // synthesised set still works.
    if (auto clip = audio->FindClip(path)) return clip;
  } else if (auto clip = SynthesisedClip(BareName(path))) {
    return clip;
  }
  if (path.size() > 4 && path.substr(path.size() - 4) == ".wav") {
    return AudioClip::LoadWav(Assets::ResolvePath(path), error);
  }
  error = "no sound clip \"" + path + "\" (neither a synthesised sound nor a .wav file)";
  return nullptr;
}

void RegisterAudioTypes() {
  static bool done = false;
  // Stands before the guard so that it runs on every call, unlike the registrations below, which
  // happen once per process.
  AudioListener::RegisterStatics();
  if (done) return;
  done = true;
  Assets::RegisterLoader<AudioClip>(&LoadClipAsset);
  Reflection::RegisterComponent<AudioSource>("AudioSource");
  Reflection::RegisterComponent<AudioListener>("AudioListener");
}

void InstallAudio(World& world, AudioOutput output) {
  RegisterAudioTypes();
  if (output == AudioOutput::Auto) output = world.options().headless ? AudioOutput::Record : AudioOutput::Device;
  std::unique_ptr<AudioBackend> backend;
  // For Record the pointer stays null, which the AudioSystem constructor turns into the recorder.
  if (output == AudioOutput::Device) backend = SdlAudioBackend::Open();
  auto& audio = world.AddSystem<AudioSystem>(std::move(backend));
  // Synthesising here spares the first play of each sound the cost. It also happens when the
  // device failed to open, as output still says Device.
  if (output == AudioOutput::Device) audio.Preload();
}

}  // namespace engine
