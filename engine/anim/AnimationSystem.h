#pragma once

#include <vector>

#include "engine/core/System.h"

namespace engine {

class Animation;
class Animator;
class World;

// Advances the enabled animators and clip players once per frame, after tweens.
class AnimationSystem : public System {
 public:
  AnimationSystem();
  ~AnimationSystem() override;
  static AnimationSystem* Current();

  void Animate() override;

  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Add(Animation& animation);
  void Remove(Animation& animation);

 private:
  std::vector<Animator*> animators_;
  std::vector<Animation*> animations_;
  AnimationSystem* previous_ = nullptr;
};

// Registers the animation module's data types (idempotent).
void RegisterAnimationTypes();
// Adds animators and clip players to a world.
void InstallAnimation(World& world);

}  // namespace engine
