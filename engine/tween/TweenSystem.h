#pragma once

#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenAnimation;

// Per-world state of the tween facility: the running tweens and the authored tween
// animations that ids can reach.
class TweenSystem : public System {
 public:
  TweenSystem();
  ~TweenSystem() override;

  // The current world's system; nullptr when tweens are not installed.
  static TweenSystem* Current();

  Tween& Add(std::shared_ptr<Tween> tween);
  void AfterRoutines() override;

  // Running and pending tweens (pending: made while tweens advance; they start next frame).
  // Over a snapshot: f may start, complete or kill tweens.
  template <class F>
  void ForEach(F&& f) {
    std::vector<std::shared_ptr<Tween>> snapshot = tweens_;
    snapshot.insert(snapshot.end(), pending_.begin(), pending_.end());
    for (auto& t : snapshot) {
      if (t->alive()) f(*t);
    }
  }
  void KillAll();
  size_t count() const { return tweens_.size() + pending_.size(); }

  void Register(TweenAnimation& animation);
  void Unregister(TweenAnimation& animation);
  const std::vector<TweenAnimation*>& animations() const { return animations_; }

  Ease defaultEase = Ease::OutQuad;

 private:
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<std::shared_ptr<Tween>> pending_;
  std::vector<TweenAnimation*> animations_;
  TweenSystem* previous_ = nullptr;
  bool advancing_ = false;
};

// Registers the tween module's reflected types and enum names (idempotent).
void RegisterTweenTypes();

}  // namespace engine
