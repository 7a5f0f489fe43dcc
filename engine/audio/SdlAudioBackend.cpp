/*
 * Opens an SDL output device and feeds it from an AudioMixer. Open builds the object in steps, and
 * SDL's audio thread then calls Callback whenever it needs more samples. The game thread reaches
 * the same mixer through the inline methods of the class, and the frame counter is shared between
 * both threads under the device lock.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(int frequency, int bufferFrames) {
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  // The subsystem is started, and later shut down, by this object only if nobody had started it
  // before.
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Error(std::string("Audio: cannot start SDL audio: ") + SDL_GetError());
      return nullptr;
    }
    backend->ownsSubsystem_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = frequency;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(bufferFrames);
  want.callback = &SdlAudioBackend::Callback;
  // SDL keeps this raw pointer, so the object must stay at its address while the device is open;
  // handing over the unique_ptr does not move it.
  want.userdata = backend.get();
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts our float stereo to whatever the device takes.
  backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (backend->device_ == 0) {
    Log::Error(std::string("Audio: cannot open an audio device: ") + SDL_GetError());
    return nullptr;  // the destructor releases the subsystem
  }
  // The mixer needs the rate and channel count of the opened device. SDL opens devices paused, so
  // the callback starts with the unpause below, once the mixer exists.
  backend->mixer_ = std::make_unique<AudioMixer>(have.freq, have.channels);
  SDL_PauseAudioDevice(backend->device_, 0);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Closing the device first ends the callbacks before the mixer they use is destroyed with the
  // members.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* self, uint8_t* stream, int bytes) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  if (!backend->mixer_) {
    SDL_memset(stream, 0, static_cast<size_t>(bytes));
    return;
  }
  int channels = backend->mixer_->outputChannels();
  // For stereo, 8192 bytes are 2048 floats, or 1024 frames.
  int frames = bytes / static_cast<int>(sizeof(float)) / channels;
  backend->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
  backend->framesMixed_ += static_cast<uint64_t>(frames);
}

uint64_t SdlAudioBackend::framesMixed() const {
  // SDL does not run the callback while the device is locked, so the counter cannot change during
  // the read.
  SDL_LockAudioDevice(device_);
  uint64_t n = framesMixed_;
  SDL_UnlockAudioDevice(device_);
  return n;
}

}  // namespace engine
