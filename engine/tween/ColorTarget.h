#pragma once

#include "engine/core/Color.h"

namespace engine {

// Something with a tint that colour tweens and colour curves can drive.
class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color color() const = 0;
  virtual void SetColor(const Color& color) = 0;
};

}  // namespace engine
