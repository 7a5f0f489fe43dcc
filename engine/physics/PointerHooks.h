#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

// Raises OnMouseEnter/Exit/Down/Up/UpAsButton on the behaviours of the object whose
// collider is under the pointer: a ray from the main camera (Physics::ScreenPointToRay)
// through the pointer each frame, default raycast layers.
class PointerHooks : public System {
 public:
  void ProcessInput() override;

 private:
  GameObject* ObjectUnderPointer() const;

  Ref<GameObject> hovered_;
  Ref<GameObject> pressed_;
};

}  // namespace engine
