/*
 * Owns the tweens and advances them in AfterRoutines, by scaled or unscaled delta time as each one
 * asks. Tweens added during that pass wait in pending_ and join tweens_ once it is over.
 * Constructing a system makes it the current one, and destroying the current one brings back its
 * predecessor.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {
TweenSystem* current = nullptr;
}

TweenSystem::TweenSystem() : previous_(current) { current = this; }

TweenSystem::~TweenSystem() {
  if (current == this) current = previous_;
}

TweenSystem* TweenSystem::Current() { return current; }

Tween& TweenSystem::Add(std::shared_ptr<Tween> tween) {
  Tween& ref = *tween;
  (advancing_ ? pending_ : tweens_).push_back(std::move(tween));
  return ref;
}

void TweenSystem::AfterRoutines() {
  // While this is set, Add fills pending_, so a callback that makes a tween cannot reallocate
  // tweens_ under the reference t.
  advancing_ = true;
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  // Index loop: callbacks may kill tweens, which only marks them.
  size_t kept = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<Tween>& t = tweens_[i];
    if (t->Advance(t->unscaled() ? unscaled : scaled)) {
      // Survivors slide down over finished tweens and keep their order: if the second of three
      // ends, the third moves from slot 2 to slot 1 and the resize leaves two.
      if (kept != i) tweens_[kept] = std::move(t);
      ++kept;
    }
  }
  tweens_.resize(kept);
  advancing_ = false;
  for (auto& t : pending_) tweens_.push_back(std::move(t));
  pending_.clear();
}

void TweenSystem::KillAll() {
  for (auto& t : tweens_) t->Kill();
  for (auto& t : pending_) t->Kill();
}

void TweenSystem::Register(TweenAnimation& animation) {
  if (std::find(animations_.begin(), animations_.end(), &animation) == animations_.end()) {
    animations_.push_back(&animation);
  }
}

void TweenSystem::Unregister(TweenAnimation& animation) { std::erase(animations_, &animation); }

void InstallTweens(World& world) {
  RegisterTweenTypes();
  if (!world.GetSystem<TweenSystem>()) world.AddSystem<TweenSystem>();
}

}  // namespace engine
