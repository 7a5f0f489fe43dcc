#pragma once

#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Mixes playing voices into interleaved float output. Thread-safe: the game thread adds and
// changes voices while the device thread calls Mix; one mutex guards the voice list and is
// held only for short, allocation-free stretches inside Mix.
class AudioMixer {
 public:
  AudioMixer(int outputRate, int outputChannels);

  VoiceId Play(const VoiceRequest& request);
  void StopVoice(VoiceId voice);
  void StopSource(int sourceId);
  void SetSourceVolume(int sourceId, float volume);
  void SetSourcePitch(int sourceId, float pitch);
  void SetMasterVolume(float volume);
  void SetPaused(bool paused);
  bool IsPlaying(VoiceId voice) const;
  int voiceCount() const;

  // Fills `frames` frames of interleaved output (silence when nothing plays), clipped to [-1, 1].
  void Mix(float* out, int frames);

  int outputRate() const { return outputRate_; }
  int outputChannels() const { return outputChannels_; }

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const std::vector<float>> data;
    int channels = 1;
    int frames = 0;
    double position = 0.0;  // in clip frames
    double step = 1.0;      // clip frames per output frame at pitch 1
    int sourceId = 0;
    float volumeScale = 1.0f;
    float sourceVolume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
  };

  // Adds one voice into out; false when it has ended.
  bool MixVoice(Voice& voice, float* out, int frames, float master) const;
  float Sample(const Voice& voice, long frame, int channel) const;

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 0;
  float master_ = 1.0f;
  bool paused_ = false;
  int outputRate_;
  int outputChannels_;
};

}  // namespace engine
