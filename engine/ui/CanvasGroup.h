#pragma once

#include "engine/core/Behaviour.h"
#include "engine/tween/AlphaTarget.h"

namespace engine {

template <class T>
class Reflector;

// Fades and locks a whole UI subtree: alpha multiplies every element below; a group that is
// not interactable disables its selectables, and one that does not block raycasts lets the
// pointer through its elements.
class CanvasGroup : public Behaviour, public AlphaTarget {
 public:
  float alpha() const override { return alpha_; }
  void SetAlpha(float value) override { alpha_ = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }

  // Combined over the enabled groups from the object up to its root.
  static float AlphaOf(const GameObject& object);
  static bool InteractableAt(const GameObject& object);
  static bool BlocksRaycastsAt(const GameObject& object);

  static void Reflect(Reflector<CanvasGroup>& r);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine
