#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Easing.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

// One running value animation. Made by the Tweens facility, which owns it; the returned
// reference is for configuring it right away (it stays valid while the tween is alive).
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  // Reads the start value, writes interpolated values.
  class Driver {
   public:
    virtual ~Driver() = default;
    virtual void Capture() = 0;
    virtual void Apply(float eased) = 0;
    virtual void Rewind() = 0;
    // Relative: the end value is an offset from the start value.
    virtual void SetRelative(bool) {}
  };

  Tween(Object* target, std::unique_ptr<Driver> driver, float duration);

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  Tween& SetId(std::string id);
  // True: runs on real time, unaffected by the time scale.
  Tween& SetUpdate(bool unscaledTime);
  Tween& OnComplete(std::function<void()> callback);
  // loops < 0 repeats forever; delay is waited once, before the first loop.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // False keeps a completed tween so it can be restarted.
  Tween& SetAutoKill(bool autoKill);
  // The end value counts from the start value (before the tween starts).
  Tween& SetRelative(bool relative = true);
  Tween& Pause();
  Tween& Play();

  // Back to the start value, then runs again from the beginning, delay included.
  void Restart();
  // Jumps to the end value and completes (callback included).
  void Complete();
  // Stops it where it is; no callback.
  void Kill();

  // Advances by this frame's delta; false once the tween is finished with.
  bool Advance(float deltaTime);

  bool alive() const { return !killed_ && (!life_ || life_->target); }
  bool isPlaying() const { return alive() && !paused_ && !complete_; }
  bool isComplete() const { return complete_; }
  bool unscaled() const { return unscaled_; }
  float duration() const { return duration_; }
  float delay() const { return delay_; }
  float elapsed() const { return elapsed_; }
  Ease ease() const { return ease_; }
  const std::string& id() const { return id_; }
  Object* target() const { return life_ && life_->target ? target_ : nullptr; }
  bool HasTarget(const Object& object) const;

 private:
  void ApplyAt(float elapsedInLoop, int loopIndex);
  void Finish();

  Object* target_ = nullptr;
  std::shared_ptr<ObjectLife> life_;
  std::unique_ptr<Driver> driver_;
  std::function<void()> onComplete_;
  std::string id_;
  float duration_ = 0.0f;
  float delay_ = 0.0f;
  float delayElapsed_ = 0.0f;
  float elapsed_ = 0.0f;
  int loops_ = 1;
  int loopsDone_ = 0;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_;
  bool unscaled_ = false;
  bool autoKill_ = true;
  bool paused_ = false;
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
};

namespace tween_detail {
inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 LerpValue(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
inline Vector3 LerpValue(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
inline Color LerpValue(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }
inline Quaternion LerpValue(Quaternion a, Quaternion b, float t) { return Quaternion::SlerpUnclamped(a, b, t); }
}  // namespace tween_detail

// Tweens a value read and written through a getter and a setter.
template <class T>
class ValueDriver : public Tween::Driver {
 public:
  ValueDriver(std::function<T()> get, std::function<void(T)> set, T end, bool relative = false)
      : get_(std::move(get)), set_(std::move(set)), end_(end), offset_(end), relative_(relative) {}

  void Capture() override {
    start_ = get_();
    if constexpr (std::is_same_v<T, Quaternion>) {
      if (relative_) end_ = start_ * offset_;
    } else {
      if (relative_) end_ = start_ + offset_;
    }
  }
  void Apply(float eased) override { set_(tween_detail::LerpValue(start_, end_, eased)); }
  void Rewind() override { set_(start_); }
  void SetRelative(bool relative) override { relative_ = relative; }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T start_{};
  T end_;
  T offset_;
  bool relative_;
};

}  // namespace engine
