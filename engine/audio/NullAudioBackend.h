#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// What a recording backend saw of one play request.
struct RecordedPlay {
  std::string clip;
  int sourceId = 0;
  float volumeScale = 1.0f;
  float sourceVolume = 1.0f;
  float volume = 1.0f;  // sourceVolume * volumeScale, before the master volume
  float pitch = 1.0f;
  bool loop = false;
  bool oneShot = false;
  float masterVolume = 1.0f;  // master volume when it was played
  int frame = 0;
  VoiceId voice = 0;
};

// A silent backend that records every play (tests, headless runs). A voice counts as playing
// until its clip's length (at its pitch) has passed in unscaled time.
class NullAudioBackend : public AudioBackend {
 public:
  VoiceId Play(const VoiceRequest& request) override;
  void StopVoice(VoiceId voice) override;
  void StopSource(int sourceId) override;
  void SetSourceVolume(int sourceId, float volume) override;
  void SetSourcePitch(int sourceId, float pitch) override;
  void SetMasterVolume(float volume) override { master_ = volume; }
  void SetPaused(bool paused) override { paused_ = paused; }
  bool IsPlaying(VoiceId voice) const override;

  const std::vector<RecordedPlay>& plays() const { return plays_; }
  // Plays of the named clip, in order.
  std::vector<RecordedPlay> PlaysOf(const std::string& clip) const;
  int CountOf(const std::string& clip) const;
  void Clear() { plays_.clear(); }
  float masterVolume() const { return master_; }
  bool paused() const { return paused_; }

 private:
  struct Live {
    VoiceId id;
    int sourceId;
    double endTime;  // unscaled seconds; negative = loops forever
  };
  std::vector<RecordedPlay> plays_;
  std::vector<Live> live_;
  VoiceId nextId_ = 0;
  float master_ = 1.0f;
  bool paused_ = false;
};

}  // namespace engine
