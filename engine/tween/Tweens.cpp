/*
 * Builds tweens for common properties and controls existing ones by id or by target. The factories
 * capture a pointer to the target in a getter and a setter, wrap both in a driver and hand it
 * through Add to the current TweenSystem, returning the tween so that callers can chain settings.
 * The control calls visit tweens through ForEach; Play, Restart and Pause then also go through the
 * registered animations. Except for defaultEase, the calls need a current system.
 */
#include "engine/tween/Tweens.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

// A current system is a precondition here. Code that has to work without one, as defaultEase does,
// asks TweenSystem::Current itself.
TweenSystem& Facility() {
  TweenSystem* system = TweenSystem::Current();
  assert(system && "tweens are not installed in this world (engine::InstallTweens)");
  return *system;
}

// The engine object behind an interface target, so the tween dies with it.
template <class I>
Object* OwnerOf(I& target) {
  // A cross cast from the interface to the engine base class. It gives null when the implementing
  // class is not an Object, and the tween then has no owner to tie its life to.
  return dynamic_cast<Object*>(&target);
}

// Axis 0, 1 and 2 stand for x, y and z.
Tween& Axis(Transform& t, int axis, float end, float duration, bool local) {
  // The lambdas outlive this call, so they capture this pointer by value.
  Transform* p = &t;
  auto get = [p, axis, local] { return (local ? p->localPosition() : p->position())[axis]; };
  auto set = [p, axis, local](float v) {
    // The position is read afresh on each step and one component replaced, so MoveX and MoveY can
    // run together on one transform. At (1, 2, 3), a MoveY step to 5 writes (1, 5, 3) and leaves x
    // to the other tween.
    Vector3 pos = local ? p->localPosition() : p->position();
    pos[axis] = v;
    if (local) p->SetLocalPosition(pos);
    else p->SetPosition(pos);
  };
  return Tweens::To<float>(p, get, set, end, duration);
}

Tween& ScaleAxis(Transform& t, int axis, float end, float duration) {
  Transform* p = &t;
  auto get = [p, axis] { return p->localScale()[axis]; };
  auto set = [p, axis](float v) {
    // Same read, replace and write back as in Axis, so tweens on different scale axes do not undo
    // each other.
    Vector3 s = p->localScale();
    s[axis] = v;
    p->SetLocalScale(s);
  };
  return Tweens::To<float>(p, get, set, end, duration);
}

// Calls f on each live tween with this id and returns how many matched, whether or not f changed
// their state. ForEach works on a snapshot, so f may kill or complete tweens.
template <class F>
int ForId(const std::string& id, F&& f) {
  int n = 0;
  Facility().ForEach([&](Tween& t) {
    if (t.id() == id) {
      f(t);
      ++n;
    }
  });
  return n;
}

}  // namespace

Tween& Tweens::Add(Object* owner, std::unique_ptr<Tween::Driver> driver, float duration) {
  // The tween must be created under a shared_ptr, because TweenAnimation::Create later calls
  // shared_from_this on it.
  return Facility().Add(std::make_shared<Tween>(owner, std::move(driver), duration));
}

Tween& Tweens::Move(Transform& target, Vector3 end, float duration) {
  Transform* p = &target;
  return To<Vector3>(p, [p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, end, duration);
}
Tween& Tweens::MoveX(Transform& target, float end, float duration) { return Axis(target, 0, end, duration, false); }
Tween& Tweens::MoveY(Transform& target, float end, float duration) { return Axis(target, 1, end, duration, false); }
Tween& Tweens::MoveZ(Transform& target, float end, float duration) { return Axis(target, 2, end, duration, false); }

Tween& Tweens::LocalMove(Transform& target, Vector3 end, float duration) {
  Transform* p = &target;
  return To<Vector3>(p, [p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, end,
                     duration);
}
Tween& Tweens::LocalMoveX(Transform& target, float end, float duration) { return Axis(target, 0, end, duration, true); }
Tween& Tweens::LocalMoveY(Transform& target, float end, float duration) { return Axis(target, 1, end, duration, true); }
Tween& Tweens::LocalMoveZ(Transform& target, float end, float duration) { return Axis(target, 2, end, duration, true); }

Tween& Tweens::Scale(Transform& target, Vector3 end, float duration) {
  Transform* p = &target;
  return To<Vector3>(p, [p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, end, duration);
}
Tween& Tweens::Scale(Transform& target, float end, float duration) {
  return Scale(target, Vector3(end, end, end), duration);
}
Tween& Tweens::ScaleX(Transform& target, float end, float duration) { return ScaleAxis(target, 0, end, duration); }
Tween& Tweens::ScaleY(Transform& target, float end, float duration) { return ScaleAxis(target, 1, end, duration); }
Tween& Tweens::ScaleZ(Transform& target, float end, float duration) { return ScaleAxis(target, 2, end, duration); }

Tween& Tweens::Rotate(Transform& target, Vector3 endEuler, float duration) {
  Transform* p = &target;
  auto get = [p] { return p->rotation(); };
  auto set = [p](Quaternion q) { p->SetRotation(q); };
  // The Euler angles become a quaternion up front, so the end is an orientation and not an amount
  // of turning: a y of 370 degrees ends where 10 does, without a full extra turn.
  return Add(p, std::make_unique<ValueDriver<Quaternion>>(get, set, Quaternion::Euler(endEuler)), duration);
}

Tween& Tweens::LocalRotate(Transform& target, Vector3 endEuler, float duration) {
  Transform* p = &target;
  auto get = [p] { return p->localRotation(); };
  auto set = [p](Quaternion q) { p->SetLocalRotation(q); };
  return Add(p, std::make_unique<ValueDriver<Quaternion>>(get, set, Quaternion::Euler(endEuler)), duration);
}

Tween& Tweens::Fade(AlphaTarget& target, float endAlpha, float duration) {
  AlphaTarget* p = &target;
  return To<float>(OwnerOf(target), [p] { return p->alpha(); }, [p](float a) { p->SetAlpha(a); }, endAlpha,
                   duration);
}

Tween& Tweens::Color(ColorTarget& target, engine::Color end, float duration) {
  ColorTarget* p = &target;
  return To<engine::Color>(OwnerOf(target), [p] { return p->color(); },
                           [p](engine::Color c) { p->SetColor(c); }, end, duration);
}

Tween& Tweens::AnchorPos(AnchoredTarget& target, Vector2 end, float duration) {
  AnchoredTarget* p = &target;
  return To<Vector2>(OwnerOf(target), [p] { return p->anchoredPosition(); },
                     [p](Vector2 v) { p->SetAnchoredPosition(v); }, end, duration);
}

Tween& Tweens::AnchorPosX(AnchoredTarget& target, float end, float duration) {
  AnchoredTarget* p = &target;
  // Keeps the y of the moment rather than the one at creation, so this can run beside AnchorPosY
  // on the same target.
  auto set = [p](float x) { p->SetAnchoredPosition(Vector2(x, p->anchoredPosition().y)); };
  return To<float>(OwnerOf(target), [p] { return p->anchoredPosition().x; }, set, end, duration);
}

Tween& Tweens::AnchorPosY(AnchoredTarget& target, float end, float duration) {
  AnchoredTarget* p = &target;
  auto set = [p](float y) { p->SetAnchoredPosition(Vector2(p->anchoredPosition().x, y)); };
  return To<float>(OwnerOf(target), [p] { return p->anchoredPosition().y; }, set, end, duration);
}

int Tweens::Play(const std::string& id) {
  // Two passes: first tweens that carry the id themselves, then the animations.
  // TweenAnimation::Create does not pass the component's id to its tween, so authored ones are
  // found through the component. The result adds up both.
  int n = ForId(id, [](Tween& t) { t.Play(); });
  // Copy: playing may create tweens, never animations, but stay safe against re-entry.
  auto animations = Facility().animations();
  for (TweenAnimation* a : animations) {
    if (a->id == id) {
      a->Play();
      ++n;
    }
  }
  return n;
}

int Tweens::Restart(const std::string& id) {
  int n = ForId(id, [](Tween& t) { t.Restart(); });
  auto animations = Facility().animations();
  for (TweenAnimation* a : animations) {
    if (a->id == id) {
      a->Restart();
      ++n;
    }
  }
  return n;
}

int Tweens::Pause(const std::string& id) {
  int n = ForId(id, [](Tween& t) { t.Pause(); });
  auto animations = Facility().animations();
  for (TweenAnimation* a : animations) {
    if (a->id == id) {
      // Does nothing when the animation has no tween yet, but the animation is counted all the
      // same.
      a->Pause();
      ++n;
    }
  }
  return n;
}

int Tweens::Kill(const Object& target, bool complete) {
  int n = 0;
  // Matching by target also finds the tweens of authored animations, since they live in the same
  // system as those made from code.
  Facility().ForEach([&](Tween& t) {
    if (!t.HasTarget(target)) return;
    if (complete) t.Complete();
    t.Kill();
    ++n;
  });
  return n;
}

// Searches the system's tweens alone, without the second pass over animations that Play, Restart
// and Pause make.
int Tweens::Kill(const std::string& id, bool complete) {
  return ForId(id, [complete](Tween& t) {
    if (complete) t.Complete();
    t.Kill();
  });
}

int Tweens::Complete(const Object& target) {
  int n = 0;
  Facility().ForEach([&](Tween& t) {
    // A tween with auto-kill off can be finished and still alive. Skipping it keeps the result to
    // tweens completed by this call.
    if (t.HasTarget(target) && !t.isComplete()) {
      t.Complete();
      ++n;
    }
  });
  return n;
}

int Tweens::Complete(const std::string& id) {
  // Unlike the overload by target, this also counts matches that had already completed.
  return ForId(id, [](Tween& t) { t.Complete(); });
}

void Tweens::KillAll() { Facility().KillAll(); }

bool Tweens::IsTweening(const Object& target) {
  bool found = false;
  // ForEach cannot stop early, but once found is set the remaining tweens are no longer tested.
  Facility().ForEach([&](Tween& t) { found = found || (t.isPlaying() && t.HasTarget(target)); });
  return found;
}

int Tweens::PlayingCount() {
  int n = 0;
  // Tweens still waiting in pending_ are visited too.
  Facility().ForEach([&](Tween& t) { n += t.isPlaying() ? 1 : 0; });
  return n;
}

Ease Tweens::defaultEase() {
  TweenSystem* system = TweenSystem::Current();
  // The fallback equals the initial defaultEase of a TweenSystem, so the answer is the same before
  // installation as just after it.
  return system ? system->defaultEase : Ease::OutQuad;
}

// Stored in the current system, so other worlds keep their own default.
void Tweens::SetDefaultEase(Ease ease) { Facility().defaultEase = ease; }

}  // namespace engine
