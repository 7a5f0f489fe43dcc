/*
 * Keeps the finger events and routes coordinate conversion and UI hit tests through replaceable
 * functions held in one shared Seams object. A conversion uses the installed function when there
 * is one and otherwise a built-in fallback. ResetStatics drops both the event handlers and the
 * installed functions, so both have to be set up again afterwards.
 */
#include "engine/input/Touch.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"

namespace engine {

Event<Finger&> Touch::OnFingerDown;
Event<Finger&> Touch::OnFingerUpdate;
Event<Finger&> Touch::OnFingerUp;

namespace {

struct Seams {
  Touch::ScreenToWorldFunction screenToWorld;
  Touch::WorldToScreenFunction worldToScreen;
  Touch::UiHitTestFunction uiHitTest;
};

Seams& seams() {
  static Seams s;
  return s;
}

// An orthographic view of the default size centred on the world origin, looking along +z.
Vector3 DefaultScreenToWorld(Vector2 screen, float depth) {
  // Full view height divided by pixel height: 10 units over 500 pixels gives 0.02 units per pixel,
  // used for x as well so pixels stay square.
  float unitsPerPixel = 2.0f * Touch::kDefaultOrthographicSize / static_cast<float>(Screen::height());
  return {(screen.x - Screen::width() * 0.5f) * unitsPerPixel, (screen.y - Screen::height() * 0.5f) * unitsPerPixel,
          depth};
}

}  // namespace

std::vector<Finger*> Touch::Fingers() {
  InputSystem* system = InputSystem::Current();
  return system ? system->reportedFingers() : std::vector<Finger*>{};
}

void Touch::SetScreenToWorld(ScreenToWorldFunction function) { seams().screenToWorld = std::move(function); }
void Touch::SetWorldToScreen(WorldToScreenFunction function) { seams().worldToScreen = std::move(function); }
void Touch::SetUiHitTest(UiHitTestFunction function) { seams().uiHitTest = std::move(function); }

Vector3 Touch::ScreenToWorld(Vector2 screen, float depth, const Camera* camera) {
  if (seams().screenToWorld) return seams().screenToWorld(screen, depth, camera);
  return DefaultScreenToWorld(screen, depth);
}

Vector2 Touch::WorldToScreen(Vector3 world, const Camera* camera) {
  if (seams().worldToScreen) return seams().worldToScreen(world, camera);
  // Solve world.xy = origin + ex * u + ey * v, with u, v in screen widths and heights.
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  Vector3 o = ScreenToWorld(Vector2(0.0f, 0.0f), 0.0f, camera);
  Vector3 ex = ScreenToWorld(Vector2(w, 0.0f), 0.0f, camera) - o;
  Vector3 ey = ScreenToWorld(Vector2(0.0f, h), 0.0f, camera) - o;
  // With the default view at 1000x500, o is (-10, -5), ex.x is 20, ey.y is 10 and det is 200.
  // World (0, 0) then gives u = v = 0.5, which is pixel (500, 250).
  double det = static_cast<double>(ex.x) * ey.y - static_cast<double>(ex.y) * ey.x;
  // A near-zero determinant means the screen edges map to parallel or collapsed vectors, so no
  // inverse exists.
  if (std::fabs(det) < 1e-12) return {};
  double dx = world.x - o.x, dy = world.y - o.y;
  double u = (dx * ey.y - dy * ey.x) / det, v = (ex.x * dy - ex.y * dx) / det;
  return {static_cast<float>(u * w), static_cast<float>(v * h)};
}

bool Touch::IsOverUi(Vector2 screen) { return seams().uiHitTest && seams().uiHitTest(screen); }

void Touch::ResetStatics() {
  OnFingerDown.Clear();
  OnFingerUpdate.Clear();
  OnFingerUp.Clear();
  seams() = Seams{};
}

}  // namespace engine
