#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/AlphaTarget.h"
#include "engine/tween/AnchoredTarget.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {

class World;

// The tweening facility of the current world. Every tween runs in game time unless set to
// real time, advances after routines resume, starts from the target's value when its
// delay ends and is dropped silently once its target is freed.
class Tweens {
 public:
  static Tween& Move(Transform& target, Vector3 end, float duration);
  static Tween& MoveX(Transform& target, float end, float duration);
  static Tween& MoveY(Transform& target, float end, float duration);
  static Tween& MoveZ(Transform& target, float end, float duration);
  static Tween& LocalMove(Transform& target, Vector3 end, float duration);
  static Tween& LocalMoveX(Transform& target, float end, float duration);
  static Tween& LocalMoveY(Transform& target, float end, float duration);
  static Tween& LocalMoveZ(Transform& target, float end, float duration);
  static Tween& Scale(Transform& target, Vector3 end, float duration);
  static Tween& Scale(Transform& target, float end, float duration);
  static Tween& ScaleX(Transform& target, float end, float duration);
  static Tween& ScaleY(Transform& target, float end, float duration);
  static Tween& ScaleZ(Transform& target, float end, float duration);
  // Shortest-path rotation to the given Euler angles (degrees).
  static Tween& Rotate(Transform& target, Vector3 endEuler, float duration);
  static Tween& LocalRotate(Transform& target, Vector3 endEuler, float duration);
  static Tween& Fade(AlphaTarget& target, float endAlpha, float duration);
  static Tween& Color(ColorTarget& target, engine::Color end, float duration);
  static Tween& AnchorPos(AnchoredTarget& target, Vector2 end, float duration);
  static Tween& AnchorPosX(AnchoredTarget& target, float end, float duration);
  static Tween& AnchorPosY(AnchoredTarget& target, float end, float duration);

  // Any float, Vector2, Vector3 or Color value; owner (may be null) ties the tween's life
  // to an engine object.
  template <class T>
  static Tween& To(Object* owner, std::type_identity_t<std::function<T()>> getter,
                   std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    return Add(owner, std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), end), duration);
  }
  // Takes ownership of a custom driver.
  static Tween& Add(Object* owner, std::unique_ptr<Tween::Driver> driver, float duration);

  // Authored tween animations and code tweens with this id: Play resumes paused ones and
  // starts animations not yet played; Restart replays them from the start, delay included.
  static int Play(const std::string& id);
  static int Restart(const std::string& id);
  static int Pause(const std::string& id);
  // Kill returns how many tweens it stopped; complete = jump to the end first.
  static int Kill(const Object& target, bool complete = false);
  static int Kill(const std::string& id, bool complete = false);
  static int Complete(const Object& target);
  static int Complete(const std::string& id);
  static void KillAll();
  static bool IsTweening(const Object& target);
  static int PlayingCount();

  static Ease defaultEase();
  static void SetDefaultEase(Ease ease);
};

// Adds the tween facility to a world (and registers its data types).
void InstallTweens(World& world);

}  // namespace engine
