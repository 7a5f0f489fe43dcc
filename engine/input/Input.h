#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Pointer and keyboard state of the current frame, read by gameplay; and the feed the
// window (or a simulator) pushes device events into. Events fed between two frames are
// applied at the start of the next frame's input step; a press and release fed between
// the same two frames still show as down for one frame.
class Input {
 public:
  // Button 0 is the primary pointer; on a touch screen it follows the first touch.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetMouseButton(int button);
  // Screen pixels, origin bottom-left (z is 0).
  static Vector3 mousePosition();
  static Vector2 mouseScrollDelta();
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool anyKey();
  static int touchCount();

  // Device feed.
  static void FeedPointer(Vector2 screenPosition, bool down, int button = 0);
  static void FeedPointerPosition(Vector2 screenPosition);
  static void FeedTouch(int id, Vector2 screenPosition, TouchPhase phase);
  static void FeedKey(KeyCode key, bool down);
  static void FeedScroll(Vector2 delta);
};

}  // namespace engine
