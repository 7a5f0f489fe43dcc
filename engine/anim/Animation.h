#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/data/AssetRef.h"

namespace engine {

template <class T>
class Reflector;

// The play state of one named clip of an Animation.
class AnimationState {
 public:
  const std::string& name() const { return name_; }
  const AnimationClip* clip() const { return clip_.get(); }
  float time() const { return time_; }
  void SetTime(float seconds) {
    time_ = seconds;
    fresh_ = true;
  }
  float length() const { return clip_ ? clip_->duration() : 0.0f; }
  float normalizedTime() const { return length() > 0.0f ? time_ / length() : 0.0f; }
  void SetNormalizedTime(float t) { SetTime(t * length()); }
  float speed() const { return speed_; }
  void SetSpeed(float value) { speed_ = value; }
  bool enabled() const { return enabled_; }

 private:
  friend class Animation;
  std::string name_;
  std::shared_ptr<const AnimationClip> clip_;
  float time_ = 0.0f;
  float speed_ = 1.0f;
  bool enabled_ = false;
  bool fresh_ = true;
};

// A simple clip player: named clips, each with its own time and speed; one plays at a time.
class Animation : public Behaviour {
 public:
  // The default clip, and further clips, each registered under its name.
  AssetRef<AnimationClip> clipAsset;
  std::vector<AssetRef<AnimationClip>> clips;
  bool playAutomatically = true;

  const AnimationClip* clip() const { return clip_.get(); }
  void SetClip(std::shared_ptr<const AnimationClip> value);
  void SetClip(const AnimationClip* value);
  void AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name);
  void AddClip(const AnimationClip* clip, const std::string& name);
  const AnimationClip* GetClip(const std::string& name) const;
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  AnimationState* operator[](const std::string& name) { return State(name); }
  AnimationState* State(const std::string& name);

  // Plays the default clip / a named one from where its time stands (stopping the others);
  // false when there is no such clip.
  bool Play();
  bool Play(const std::string& name);
  // Stops and rewinds every clip / one clip.
  void Stop();
  void Stop(const std::string& name);
  bool isPlaying() const;
  bool IsPlaying(const std::string& name) const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Advance(float deltaTime);

  static void Reflect(Reflector<Animation>& r);

 private:
  AnimationState& Ensure(std::shared_ptr<const AnimationClip> clip, const std::string& name);
  void LoadAuthoredClips();

  std::shared_ptr<const AnimationClip> clip_;
  std::vector<std::unique_ptr<AnimationState>> states_;
  bool loaded_ = false;
};

}  // namespace engine
