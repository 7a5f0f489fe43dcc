/*
 * Each ProcessInput call turns the pointer position and button 0 into behaviour hooks in a fixed
 * order: exit, enter, down, up, up-as-button. hovered_ and pressed_ carry the state between calls,
 * and both change before the hooks they cause run.
 */
#include "engine/physics/PointerHooks.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {

template <class F>
void Send(GameObject& target, F&& hook) {
  // A hook may add, remove or destroy components, so refs are gathered first and each is rechecked
  // before its call.
  std::vector<Ref<Behaviour>> behaviours;
  for (const auto& comp : target.components()) {
    if (auto* b = dynamic_cast<Behaviour*>(comp.get())) behaviours.emplace_back(b);
  }
  for (auto& b : behaviours) {
    if (b && b->isActiveAndEnabled()) hook(*b);
  }
}

}  // namespace

GameObject* PointerHooks::ObjectUnderPointer() const {
  Ray ray;
  Vector3 mouse = Input::mousePosition();
  if (!Physics::ScreenPointToRay(Vector2(mouse.x, mouse.y), ray)) return nullptr;
  RaycastHit hit;
  if (!Physics::Raycast(ray, hit, Physics::Infinity, Physics::DefaultRaycastLayers)) return nullptr;
  return hit.collider ? &hit.collider->gameObject() : nullptr;
}

void PointerHooks::ProcessInput() {
  GameObject* over = ObjectUnderPointer();
  if (hovered_.Get() != over) {
    Ref<GameObject> left = hovered_;
    hovered_ = over;
    if (left) Send(*left, [](Behaviour& b) { b.OnMouseExit(); });
    if (hovered_) Send(*hovered_, [](Behaviour& b) { b.OnMouseEnter(); });
  }
  if (Input::GetMouseButtonDown(0) && hovered_) {
    pressed_ = hovered_;
    Send(*pressed_, [](Behaviour& b) { b.OnMouseDown(); });
  }
  if (Input::GetMouseButtonUp(0) && pressed_) {
    Ref<GameObject> released = pressed_;
    pressed_ = nullptr;
    Send(*released, [](Behaviour& b) { b.OnMouseUp(); });
    // A click needs press and release on the same object; `released` is tested again because
    // OnMouseUp may have destroyed it.
    if (released && released == hovered_) Send(*released, [](Behaviour& b) { b.OnMouseUpAsButton(); });
  }
}

}  // namespace engine
