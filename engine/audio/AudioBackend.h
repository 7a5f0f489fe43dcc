#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = uint64_t;

// One request to play a clip. The effective loudness of the voice is
// sourceVolume (changeable while playing) * volumeScale * master volume.
struct VoiceRequest {
  const AudioClip* clip = nullptr;  // read during Play only; voices keep the samples alive
  int sourceId = 0;
  float volumeScale = 1.0f;
  float sourceVolume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool oneShot = false;
};

// Where sound goes: a device mixer in the game, a recorder in tests.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual VoiceId Play(const VoiceRequest& request) = 0;
  virtual void StopVoice(VoiceId voice) = 0;
  virtual void StopSource(int sourceId) = 0;
  // Applies to the voices of that source that are playing now.
  virtual void SetSourceVolume(int sourceId, float volume) = 0;
  virtual void SetSourcePitch(int sourceId, float pitch) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  virtual void SetPaused(bool paused) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
};

}  // namespace engine
