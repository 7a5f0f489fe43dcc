#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;

// One finger on the screen (the mouse is finger 0), from the frame it touches down to the
// frame it lifts, both included.
class Finger {
 public:
  int index() const { return index_; }
  Vector2 screenPosition() const { return screenPosition_; }
  // Where it was in the previous frame (its start position in its first frame).
  Vector2 lastScreenPosition() const { return lastScreenPosition_; }
  Vector2 startScreenPosition() const { return startScreenPosition_; }
  Vector2 screenDelta() const { return screenPosition_ - lastScreenPosition_; }
  // Real seconds since it touched down.
  float age() const { return age_; }
  // Its first frame / its last frame.
  bool down() const { return down_; }
  bool up() const { return up_; }
  bool startedOverUi() const { return startedOverUi_; }

  // The world point under the finger, depth units in front of the camera (main camera when
  // null), through the screen-to-world conversion of Touch.
  Vector3 GetWorldPosition(float depth, const Camera* camera = nullptr) const;
  // World movement since the previous frame, at that depth.
  Vector3 GetWorldDelta(float depth, const Camera* camera = nullptr) const;

 private:
  friend class InputSystem;
  int index_ = 0;
  int source_ = 0;  // which device contact drives it
  Vector2 screenPosition_{};
  Vector2 lastScreenPosition_{};
  Vector2 startScreenPosition_{};
  float age_ = 0.0f;
  bool down_ = false;
  bool up_ = false;
  bool startedOverUi_ = false;
};

}  // namespace engine
