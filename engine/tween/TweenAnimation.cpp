/*
 * Turns a component's authored settings into a live tween and steers that tween afterwards. Create
 * picks the target, has MakeTween choose the factory for the kind, applies the settings and keeps
 * a shared reference in tween_. Play and Restart reuse that tween while it is alive and build a
 * new one otherwise. Awake registers the component with the current tween system and OnDestroy
 * removes it, and that registration is how lookups by id reach it.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/tween/AnchoredTarget.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace engine {

void TweenAnimation::Awake() {
  if (TweenSystem* system = TweenSystem::Current()) system->Register(*this);
}

void TweenAnimation::Start() {
  if (autoPlay && !tween_) Play();
}

void TweenAnimation::OnDestroy() {
  if (TweenSystem* system = TweenSystem::Current()) system->Unregister(*this);
  // Releasing tween_ would not stop the tween, because the tween system holds its own shared
  // reference; it has to be killed first.
  if (tween_) tween_->Kill();
  tween_.reset();
}

void TweenAnimation::Play() {
  if (tween_ && tween_->alive()) {
    tween_->Play();
    return;
  }
  Create();
}

void TweenAnimation::Restart() {
  if (tween_ && tween_->alive()) {
    tween_->Restart();
    return;
  }
  Create();
}

void TweenAnimation::Pause() {
  if (tween_) tween_->Pause();
}

void TweenAnimation::Complete() {
  if (!tween_ || !tween_->alive()) Create();
  // Create can fail and leave tween_ null, hence the second test.
  if (tween_) tween_->Complete();
}

Tween* TweenAnimation::MakeTween(GameObject& on) {
  Transform& t = on.transform();
  switch (animationType) {
    case TweenKind::Move: return &Tweens::Move(t, endValueV3, duration);
    case TweenKind::LocalMove: return &Tweens::LocalMove(t, endValueV3, duration);
    case TweenKind::Rotate: return &Tweens::Rotate(t, endValueV3, duration);
    case TweenKind::LocalRotate: return &Tweens::LocalRotate(t, endValueV3, duration);
    case TweenKind::Scale: return &Tweens::Scale(t, endValueV3, duration);
    case TweenKind::Fade:
      if (auto* a = on.GetComponent<AlphaTarget>()) return &Tweens::Fade(*a, endValueFloat, duration);
      break;
    case TweenKind::Color:
      if (auto* c = on.GetComponent<ColorTarget>()) return &Tweens::Color(*c, endValueColor, duration);
      break;
    case TweenKind::AnchorPos:
      if (auto* r = on.GetComponent<AnchoredTarget>()) return &Tweens::AnchorPos(*r, endValueV2, duration);
      break;
  }
  // Reached when the object lacks the component that a Fade, Color or AnchorPos tween needs.
  Log::Warning("TweenAnimation \"" + id + "\" on " + gameObject().name() + ": " + on.name() +
               " has nothing this kind of tween can drive");
  return nullptr;
}

bool TweenAnimation::Create() {
  if (!TweenSystem::Current()) return false;
  GameObject* on = target ? target.Get() : &gameObject();
  Tween* made = MakeTween(*on);
  if (!made) return false;
  Ref<TweenAnimation> self(this);
  made->SetDelay(delay)
      .SetEase(easeType)
      .SetLoops(loops, loopType)
      .SetRelative(isRelative)
      .SetUpdate(ignoreTimeScale)
      .SetAutoKill(false)  // kept so that Restart can replay it
      .OnComplete([self] {
        if (self) self->onComplete.Invoke();
      });
  // The tween system already owns the tween, so this joins that ownership instead of starting a
  // second count.
  tween_ = made->shared_from_this();
  return true;
}

}  // namespace engine
