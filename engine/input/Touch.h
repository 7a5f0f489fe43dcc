#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/Finger.h"

namespace engine {

class Camera;

// The touch-gesture facility. Each frame, in the input step: OnFingerDown for every finger
// that touched down, then OnFingerUpdate for every finger that is down (its first and last
// frame included), then OnFingerUp for every finger that lifted. A finger that touches
// down on an interactable UI element belongs to the UI and is not reported here.
class Touch {
 public:
  using ScreenToWorldFunction = std::function<Vector3(Vector2 screen, float depth, const Camera* camera)>;
  using WorldToScreenFunction = std::function<Vector2(Vector3 world, const Camera* camera)>;
  using UiHitTestFunction = std::function<bool(Vector2 screen)>;

  static Event<Finger&> OnFingerDown;
  static Event<Finger&> OnFingerUpdate;
  static Event<Finger&> OnFingerUp;

  // Fingers down (those lifting this frame included while the notifications run).
  static std::vector<Finger*> Fingers();

  // Installed by the renderer from the cameras; the default is an orthographic view of
  // half-height 5 centred on the origin.
  static void SetScreenToWorld(ScreenToWorldFunction function);
  static void SetWorldToScreen(WorldToScreenFunction function);
  // Installed by the UI: true when an interactable element is under the point.
  static void SetUiHitTest(UiHitTestFunction function);

  static Vector3 ScreenToWorld(Vector2 screen, float depth, const Camera* camera = nullptr);
  // Without an installed inverse, inverts the screen-to-world conversion at depth 0 (exact
  // for orthographic views and any mapping that is affine on the screen).
  static Vector2 WorldToScreen(Vector3 world, const Camera* camera = nullptr);
  static bool IsOverUi(Vector2 screen);

  static constexpr float kDefaultOrthographicSize = 5.0f;

  // Clears the notifications and seams (a new world).
  static void ResetStatics();
};

}  // namespace engine
