/*
 * Runs one animation in stages: wait out the delay, capture the start value, apply eased progress
 * loop by loop, then finish and call the callback. Advance moves it on by frame deltas, while
 * Complete jumps ahead to the same Finish. The animated value is touched only through the driver,
 * and a tween whose target has died counts as no longer alive, just as if it were killed.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace engine {

// Without a target life_ stays null, and alive() then depends on killed_ alone.
Tween::Tween(Object* target, std::unique_ptr<Driver> driver, float duration)
    : target_(target),
      life_(target ? target->Life() : nullptr),
      driver_(std::move(driver)),
      duration_(duration > 0.0f ? duration : 0.0f),
      ease_(Tweens::defaultEase()) {}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetId(std::string id) {
  id_ = std::move(id);
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  unscaled_ = unscaledTime;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops == 0 ? 1 : loops;
  loopType_ = type;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  // Ignored after the start, because Capture has already worked out the end value.
  if (!started_) driver_->SetRelative(relative);
  return *this;
}

Tween& Tween::Pause() {
  paused_ = true;
  return *this;
}

Tween& Tween::Play() {
  paused_ = false;
  return *this;
}

void Tween::Restart() {
  if (!alive()) return;
  // Rewind needs a captured start value. started_ stays true, so the replay reuses that value
  // instead of reading the target again.
  if (started_) driver_->Rewind();
  delayElapsed_ = 0.0f;
  elapsed_ = 0.0f;
  loopsDone_ = 0;
  complete_ = false;
  paused_ = false;
}

void Tween::Complete() {
  if (!alive() || complete_) return;
  if (!started_) {
    driver_->Capture();
    started_ = true;
  }
  // An endless tween completes at the end of its current loop.
  int lastLoop = loops_ < 0 ? loopsDone_ : loops_ - 1;
  loopsDone_ = lastLoop;
  Finish();
}

void Tween::Kill() { killed_ = true; }

bool Tween::HasTarget(const Object& object) const {
  Object* t = target();
  if (!t) return false;
  if (t == &object) return true;
  // Killing a game object's tweens includes those on its components.
  auto* component = dynamic_cast<Component*>(t);
  return component && &component->gameObject() == &object;
}

void Tween::ApplyAt(float elapsedInLoop, int loopIndex) {
  float t = duration_ > 0.0f ? elapsedInLoop / duration_ : 1.0f;
  // Odd loops run backwards: a Yoyo tween with 2 loops ends on index 1, so its final t of 1
  // becomes 0, the start value.
  if (loopType_ == LoopType::Yoyo && loopIndex % 2 == 1) t = 1.0f - t;
  driver_->Apply(Easing::Evaluate(ease_, t));
}

void Tween::Finish() {
  elapsed_ = duration_;
  ApplyAt(duration_, loopsDone_);
  // State is settled before the callback runs, so a callback may call Restart on a tween that is
  // not auto-killed.
  complete_ = true;
  if (autoKill_) killed_ = true;
  if (onComplete_) {
    // The callback may destroy things or start tweens; keep it alive while it runs.
    auto callback = onComplete_;
    callback();
  }
}

bool Tween::Advance(float deltaTime) {
  if (!alive()) return false;
  if (paused_ || complete_) return true;
  if (delayElapsed_ < delay_) {
    delayElapsed_ += deltaTime;
    if (delayElapsed_ < delay_) return true;
    deltaTime = delayElapsed_ - delay_;  // the rest of this frame runs the tween
    delayElapsed_ = delay_;
  }
  // Capturing after the delay means that changes made to the target while waiting are picked up.
  if (!started_) {
    driver_->Capture();
    started_ = true;
  }
  elapsed_ += deltaTime;
  // Avoids dividing by zero below; even an endless tween finishes at once when it has no length.
  if (duration_ <= 0.0f) {
    if (loops_ < 0) loopsDone_ = 0;
    else loopsDone_ = loops_ - 1;
    Finish();
    return alive();
  }
  if (elapsed_ >= duration_) {
    // A long frame can cross several loops: with duration 1 and elapsed 2.5 there are 2 wraps. A
    // first run of 5 loops goes on in loop 2 at 0.5, while one of 2 loops finishes.
    int wraps = static_cast<int>(std::floor(elapsed_ / duration_));
    bool endless = loops_ < 0;
    if (!endless && loopsDone_ + wraps >= loops_) {
      loopsDone_ = loops_ - 1;
      Finish();
      return alive();
    }
    loopsDone_ += wraps;
    elapsed_ -= static_cast<float>(wraps) * duration_;
    if (endless) loopsDone_ %= 2;  // only the parity matters for yoyo
  }
  ApplyAt(elapsed_, loopsDone_);
  return true;
}

}  // namespace engine
