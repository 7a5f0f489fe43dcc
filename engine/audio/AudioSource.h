#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/data/AssetRef.h"

namespace engine {

template <class T>
class Reflector;

// Plays clips: its own clip with Play/Stop (optionally looping), and any number of
// overlapping one-shots. Volume and pitch changes reach the sounds already playing.
class AudioSource : public Behaviour {
 public:
  const AudioClip* clip() const { return direct_ ? direct_.get() : clip_.get(); }
  void SetClip(std::shared_ptr<AudioClip> clip);
  void SetClip(const AssetRef<AudioClip>& clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // Plays the source's clip from the start, replacing what Play started before.
  void Play();
  // Stops the clip and the one-shots of this source.
  void Stop();
  // Plays a clip once at volume * volumeScale, overlapping whatever plays.
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f) {
    PlayOneShot(clip.get(), volumeScale);
  }
  // Plays the source's own clip once (for events wired in scene data).
  void PlayOneShot() { PlayOneShot(clip(), 1.0f); }
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(Reflector<AudioSource>& r);

 private:
  bool Playable() const;
  float effectiveVolume() const { return mute_ ? 0.0f : volume_; }

  AssetRef<AudioClip> clip_;
  std::shared_ptr<AudioClip> direct_;  // a clip set by code rather than by path
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool mute_ = false;
  VoiceId voice_ = 0;
};

}  // namespace engine
