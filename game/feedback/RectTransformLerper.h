#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Larkspur::UI {

// A UI element flying to a target element; raises OnReachedTarget when it arrives.
class RectTransformLerper : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> image;
  engine::Ref<engine::RectTransform> targetTransform;
  engine::Event<> OnReachedTarget;

  static void Reflect(engine::Reflector<RectTransformLerper>& r);
};

}  // namespace Larkspur::UI
