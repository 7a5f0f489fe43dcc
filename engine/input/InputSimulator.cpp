/*
 * Scripts touches and keys by feeding them through Input and running frames of a world. Press,
 * Move and Release only queue events, while Tap and Drag also step the world so that each stage is
 * seen by a frame. Events go to the current InputSystem but Step runs world_, so that system must
 * be the one in world_.
 */
#include "engine/input/InputSimulator.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"

namespace engine {

void InputSimulator::Press(int finger, Vector2 screen) {
  // Remembered so that Release without a position can lift the finger where it was last put.
  last_[finger] = screen;
  Input::FeedTouch(finger, screen, TouchPhase::Began);
}

void InputSimulator::Move(int finger, Vector2 screen) {
  last_[finger] = screen;
  Input::FeedTouch(finger, screen, TouchPhase::Moved);
}

void InputSimulator::Release(int finger) { Input::FeedTouch(finger, last_[finger], TouchPhase::Ended); }

void InputSimulator::Release(int finger, Vector2 screen) {
  last_[finger] = screen;
  Input::FeedTouch(finger, screen, TouchPhase::Ended);
}

void InputSimulator::PressWorld(int finger, Vector3 world, const Camera* camera) {
  // The world point is converted once, at the call; if the camera moves later, the touch stays at
  // the same screen point.
  Press(finger, Touch::WorldToScreen(world, camera));
}

void InputSimulator::MoveWorld(int finger, Vector3 world, const Camera* camera) {
  Move(finger, Touch::WorldToScreen(world, camera));
}

void InputSimulator::Tap(int finger, Vector2 screen) {
  Press(finger, screen);
  Step();
  Release(finger);
  Step();
}

void InputSimulator::Drag(int finger, Vector2 from, Vector2 to, int frames) {
  Press(finger, from);
  Step();
  for (int i = 1; i <= frames; ++i) {
    // With frames = 4 and x going from 0 to 100, the moves land on 25, 50, 75 and 100. Press and
    // release add a frame each, so the drag takes 6. With frames = 0 the loop is skipped and the
    // finger lifts at the end point.
    float t = static_cast<float>(i) / static_cast<float>(frames > 0 ? frames : 1);
    Move(finger, Vector2::LerpUnclamped(from, to, t));
    Step();
  }
  Release(finger, to);
  Step();
}

void InputSimulator::PressKey(KeyCode key) { Input::FeedKey(key, true); }
void InputSimulator::ReleaseKey(KeyCode key) { Input::FeedKey(key, false); }

void InputSimulator::Step(int frames) { world_.RunFrames(frames); }

}  // namespace engine
