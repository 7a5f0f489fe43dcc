/*
 * Keeps the lists of enabled animators and clip players and advances them on each Animate call,
 * animators first. Components find the newest system through a file-level pointer. Its destructor
 * hands that pointer back to the previous system, so the newest one has to be destroyed first.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {
AnimationSystem* current = nullptr;

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
  // Guards against a double entry, which would advance a player twice in one frame.
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
}  // namespace

AnimationSystem::AnimationSystem() : previous_(current) { current = this; }

AnimationSystem::~AnimationSystem() {
  if (current == this) current = previous_;
}

AnimationSystem* AnimationSystem::Current() { return current; }

void AnimationSystem::Add(Animator& animator) { AddOnce(animators_, animator); }
void AnimationSystem::Remove(Animator& animator) { std::erase(animators_, &animator); }
void AnimationSystem::Add(Animation& animation) { AddOnce(animations_, animation); }
void AnimationSystem::Remove(Animation& animation) { std::erase(animations_, &animation); }

void AnimationSystem::Animate() {
  // Snapshots as Refs: events may enable, disable or destroy players while this runs.
  std::vector<Ref<Animator>> animators(animators_.begin(), animators_.end());
  for (auto& a : animators) {
    if (a && a->isActiveAndEnabled()) a->Advance(a->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  }
  // Taken after the animators ran, so a clip player enabled by one of their events still advances
  // this frame.
  std::vector<Ref<Animation>> animations(animations_.begin(), animations_.end());
  for (auto& a : animations) {
    if (a && a->isActiveAndEnabled()) a->Advance(Time::deltaTime());
  }
}

void InstallAnimation(World& world) {
  RegisterAnimationTypes();
  if (!world.GetSystem<AnimationSystem>()) world.AddSystem<AnimationSystem>();
}

}  // namespace engine
