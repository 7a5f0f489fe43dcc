/*
 * Static front for the current InputSystem. The getters read the state that its last input step
 * left, and answer false, zero or an empty vector when there is no system. The Feed functions
 * check their input, pack it into a DeviceEvent and queue it, so a getter called right after a
 * feed still shows the old state.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

namespace {
using Event = InputSystem::DeviceEvent;

// Without a current system the event is dropped, not kept for a later one.
void Push(const Event& e) {
  if (InputSystem* system = InputSystem::Current()) system->Feed(e);
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
  InputSystem* s = InputSystem::Current();
  return s && s->mouseButton(button).down();
}

bool Input::GetMouseButtonUp(int button) {
  InputSystem* s = InputSystem::Current();
  return s && s->mouseButton(button).up();
}

bool Input::GetMouseButton(int button) {
  InputSystem* s = InputSystem::Current();
  return s && s->mouseButton(button).held;
}

Vector3 Input::mousePosition() {
  InputSystem* s = InputSystem::Current();
  return s ? Vector3(s->mousePosition()) : Vector3{};
}

Vector2 Input::mouseScrollDelta() {
  InputSystem* s = InputSystem::Current();
  return s ? s->scrollDelta() : Vector2{};
}

bool Input::GetKeyDown(KeyCode key) {
  InputSystem* s = InputSystem::Current();
  return s && s->key(key).down();
}

bool Input::GetKeyUp(KeyCode key) {
  InputSystem* s = InputSystem::Current();
  return s && s->key(key).up();
}

bool Input::GetKey(KeyCode key) {
  InputSystem* s = InputSystem::Current();
  return s && s->key(key).held;
}

bool Input::anyKey() {
  InputSystem* s = InputSystem::Current();
  // Mouse buttons count too, and so does a held touch, since it holds button 0.
  return s && s->anyKey();
}

int Input::touchCount() {
  InputSystem* s = InputSystem::Current();
  return s ? s->touchCount() : 0;
}

void Input::FeedPointer(Vector2 screenPosition, bool down, int button) {
  // The button later indexes fixed arrays without another check, so the range has to be enforced
  // here.
  if (button < 0 || button >= InputSystem::kButtons) return;
  Event e{Event::Kind::Pointer};
  e.id = button;
  e.position = screenPosition;
  e.down = down;
  Push(e);
}

void Input::FeedPointerPosition(Vector2 screenPosition) {
  Event e{Event::Kind::PointerMove};
  e.position = screenPosition;
  Push(e);
}

void Input::FeedTouch(int id, Vector2 screenPosition, TouchPhase phase) {
  // Negative ids would clash with other sources: id -1 plus kTouchSource is 0, the source of the
  // mouse finger.
  if (id < 0) return;
  Event e{Event::Kind::Touch};
  e.id = id;
  e.position = screenPosition;
  e.phase = phase;
  Push(e);
}

void Input::FeedKey(KeyCode key, bool down) {
  // None is the key value of events that carry no key, so it never gets a state of its own.
  if (key == KeyCode::None) return;
  Event e{Event::Kind::Key};
  e.key = key;
  e.down = down;
  Push(e);
}

void Input::FeedScroll(Vector2 delta) {
  Event e{Event::Kind::Scroll};
  // A scroll event carries its delta in the position field.
  e.position = delta;
  Push(e);
}

}  // namespace engine
