/*
 * Turns a finger's screen points into world points at a given depth.
 */
#include "engine/input/Finger.h"

#include "engine/input/Touch.h"

namespace engine {

Vector3 Finger::GetWorldPosition(float depth, const Camera* camera) const {
  return Touch::ScreenToWorld(screenPosition_, depth, camera);
}

// Both points are converted with the camera as it is now, so camera movement since the previous
// frame does not show up in the delta.
Vector3 Finger::GetWorldDelta(float depth, const Camera* camera) const {
  return Touch::ScreenToWorld(screenPosition_, depth, camera) - Touch::ScreenToWorld(lastScreenPosition_, depth, camera);
}

}  // namespace engine
