#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

// Plays through an SDL audio device; the device thread pulls mixed float frames from the
// mixer. Works with SDL_AUDIODRIVER=dummy (the device exists and consumes, nothing is heard).
class SdlAudioBackend : public AudioBackend {
 public:
  // Null (with a logged error) when SDL has no audio device to open.
  static std::unique_ptr<SdlAudioBackend> Open(int frequency = 44100, int bufferFrames = 1024);
  ~SdlAudioBackend() override;

  VoiceId Play(const VoiceRequest& request) override { return mixer_->Play(request); }
  void StopVoice(VoiceId voice) override { mixer_->StopVoice(voice); }
  void StopSource(int sourceId) override { mixer_->StopSource(sourceId); }
  void SetSourceVolume(int sourceId, float volume) override { mixer_->SetSourceVolume(sourceId, volume); }
  void SetSourcePitch(int sourceId, float pitch) override { mixer_->SetSourcePitch(sourceId, pitch); }
  void SetMasterVolume(float volume) override { mixer_->SetMasterVolume(volume); }
  void SetPaused(bool paused) override { mixer_->SetPaused(paused); }
  bool IsPlaying(VoiceId voice) const override { return mixer_->IsPlaying(voice); }

  AudioMixer& mixer() { return *mixer_; }
  // Frames the device has pulled so far.
  uint64_t framesMixed() const;

 private:
  SdlAudioBackend() = default;
  static void Callback(void* self, uint8_t* stream, int bytes);

  std::unique_ptr<AudioMixer> mixer_;
  uint32_t device_ = 0;
  bool ownsSubsystem_ = false;
  uint64_t framesMixed_ = 0;
};

}  // namespace engine
