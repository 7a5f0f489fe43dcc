#pragma once

#include <map>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Camera;
class World;

// Drives input for tests and bots through the same device feed as the window. Finger n is
// a touch with id n (finger 0 therefore also drives the primary pointer). Calls take
// effect in the next frame's input step; Step-style helpers run frames of the given world.
class InputSimulator {
 public:
  explicit InputSimulator(World& world) : world_(world) {}

  void Press(int finger, Vector2 screen);
  void Move(int finger, Vector2 screen);
  void Release(int finger);
  void Release(int finger, Vector2 screen);
  // World points go through the touch facility's world-to-screen conversion.
  void PressWorld(int finger, Vector3 world, const Camera* camera = nullptr);
  void MoveWorld(int finger, Vector3 world, const Camera* camera = nullptr);

  // Press, one frame, release, one frame.
  void Tap(int finger, Vector2 screen);
  // Press at from, move in equal steps to `to` over `frames` frames, release there.
  void Drag(int finger, Vector2 from, Vector2 to, int frames);

  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);

  // Runs frames of the world.
  void Step(int frames = 1);

 private:
  World& world_;
  std::map<int, Vector2> last_;  // where each finger was put last
};

}  // namespace engine
