#pragma once

#include "engine/core/Vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();

  constexpr Ray() = default;
  // Direction is normalised (a zero direction stays zero).
  Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}

  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
