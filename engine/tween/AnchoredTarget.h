#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// A UI element placed by an anchored position (relative to its anchors, in canvas units).
class AnchoredTarget {
 public:
  virtual ~AnchoredTarget() = default;
  virtual Vector2 anchoredPosition() const = 0;
  virtual void SetAnchoredPosition(const Vector2& position) = 0;
};

}  // namespace engine
