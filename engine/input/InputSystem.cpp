/*
 * Turns queued device events into per-frame input state. ProcessInput applies events to the raw
 * contacts, derives the buttons and mouse position from them, then updates the fingers, notifies
 * the Touch listeners and finally drops what was lifted. An event that would change the same
 * contact twice in a frame stops the batch and waits, with everything behind it, for the next
 * frame. The order of these steps matters, because each reads what the one before it wrote.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Touch.h"

namespace engine {

namespace {
InputSystem* current = nullptr;

// Gives each contact its own number for the once-per-frame check: button 2 is -3, touch 0 is 1,
// and keys start at -1000 and go down.
int SourceOf(const InputSystem::DeviceEvent& e) {
  using Kind = InputSystem::DeviceEvent::Kind;
  switch (e.kind) {
    case Kind::Pointer: return -1 - e.id;  // one per button
    case Kind::Touch: return InputSystem::kTouchSource + e.id;
    case Kind::Key: return -1000 - static_cast<int>(e.key);
    default: return -100000;  // moves and scrolls never end a frame's batch
  }
}
}  // namespace

// The newest system becomes current and remembers the one before it, which the destructor puts
// back.
InputSystem::InputSystem() : previous_(current) { current = this; }

InputSystem::~InputSystem() {
  if (current == this) current = previous_;
}

InputSystem* InputSystem::Current() { return current; }

const InputSystem::Button& InputSystem::mouseButton(int button) const {
  static const Button none;
  return button >= 0 && button < kButtons ? buttons_[static_cast<size_t>(button)] : none;
}

const InputSystem::Button& InputSystem::key(KeyCode key) const {
  // Out-of-range buttons and keys never fed read as a shared, released Button, so a query adds no
  // entry to the map.
  static const Button none;
  auto it = keys_.find(key);
  return it == keys_.end() ? none : it->second;
}

bool InputSystem::anyKey() const {
  for (auto& [_, b] : keys_) {
    if (b.held) return true;
  }
  return std::any_of(buttons_.begin(), buttons_.end(), [](const Button& b) { return b.held; });
}

// Applies one event; false (and nothing applied) when its contact already changed state
// this frame, so that every press lasts at least one frame.
bool InputSystem::Apply(const DeviceEvent& e, std::vector<int>& changed) {
  using Kind = DeviceEvent::Kind;
  int source = SourceOf(e);
  bool transition = false;
  switch (e.kind) {
    case Kind::Pointer: transition = pointer_[static_cast<size_t>(e.id)].held != e.down; break;
    case Kind::Touch: {
      auto it = touches_.find(e.id);
      bool held = it != touches_.end() && it->second.held;
      // Began, Moved and Stationary all mean held, so a Moved for an unknown id starts a touch
      // just as Began does.
      bool wantHeld = e.phase != TouchPhase::Ended && e.phase != TouchPhase::Canceled;
      transition = held != wantHeld;
      break;
    }
    case Kind::Key: transition = key(e.key).held != e.down; break;
    default: break;
  }
  // Only a change of held state can be refused. Moves of a finger that was pressed in this frame
  // still apply, so it may be pressed and moved in one step.
  if (transition && std::find(changed.begin(), changed.end(), source) != changed.end()) return false;
  if (transition) changed.push_back(source);

  switch (e.kind) {
    case Kind::Pointer:
      pointer_[static_cast<size_t>(e.id)].held = e.down;
      pointerPosition_ = e.position;
      break;
    case Kind::PointerMove: pointerPosition_ = e.position; break;
    case Kind::Touch: {
      Contact& c = touches_[e.id];
      c.position = e.position;
      c.held = e.phase != TouchPhase::Ended && e.phase != TouchPhase::Canceled;
      std::erase(touchOrder_, e.id);
      if (c.held) touchOrder_.push_back(e.id);
      break;
    }
    case Kind::Key: keys_[e.key].held = e.down; break;
    // Several scrolls in one frame add up; UpdatePointer hands over the sum and resets it.
    case Kind::Scroll: pendingScroll_ = pendingScroll_ + e.position; break;
  }
  return true;
}

void InputSystem::UpdatePointer() {
  for (size_t b = 0; b < buttons_.size(); ++b) {
    // buttons_ is the per-frame view and pointer_ the raw mouse state. They are separate because a
    // touch may hold button 0 while the mouse does not.
    buttons_[b].wasHeld = buttons_[b].held;
    buttons_[b].held = pointer_[b].held;
  }
  mousePosition_ = pointerPosition_;
  // The first touch drives the primary pointer.
  static const int none = -1;
  int primary = touchOrder_.empty() ? none : touchOrder_.front();
  if (primary != none) {
    buttons_[0].held = true;
    mousePosition_ = touches_[primary].position;
  } else {
    for (auto& [id, c] : touches_) {
      // In the frame in which button 0 goes up, the mouse position is where the touch lifted, so a
      // release handler reads the right point.
      if (!c.held && buttons_[0].wasHeld) mousePosition_ = c.position;  // where the last one lifted
    }
  }
  scrollDelta_ = pendingScroll_;
  pendingScroll_ = Vector2{};
}

Finger* InputSystem::FindFinger(int source) {
  for (auto& f : fingers_) {
    if (f->source_ == source) return f.get();
  }
  return nullptr;
}

void InputSystem::UpdateFingers() {
  float dt = Time::unscaledDeltaTime();
  // Ageing comes before tracking, so a finger made below starts at age 0 and keeps its down flag
  // for this whole frame.
  for (auto& f : fingers_) {
    f->down_ = false;
    f->lastScreenPosition_ = f->screenPosition_;
    f->age_ += dt;
  }
  auto track = [&](int source, int index, Vector2 position, bool held) {
    // Fingers are matched by source, not index: the mouse and touch 0 both have index 0, but their
    // sources are 0 and 1.
    Finger* f = FindFinger(source);
    if (!f && held) {
      auto made = std::make_unique<Finger>();
      f = made.get();
      f->source_ = source;
      f->index_ = index;
      f->startScreenPosition_ = f->lastScreenPosition_ = position;
      f->down_ = true;
      // Decided once, at touch-down. A finger that starts over UI stays unreported even after it
      // slides off.
      f->startedOverUi_ = Touch::IsOverUi(position);
      fingers_.push_back(std::move(made));
    }
    // Neither held nor known: an idle mouse, or the end of a touch that never began.
    if (!f) return;
    f->screenPosition_ = position;
    f->up_ = !held;
  };
  track(0, 0, pointerPosition_, pointer_[0].held);
  // Touches lifted in this step are still in the map, which is how their fingers get the up flag.
  for (auto& [id, c] : touches_) track(kTouchSource + id, id, c.position, c.held);
}

std::vector<Finger*> InputSystem::reportedFingers() const {
  std::vector<Finger*> out;
  for (auto& f : fingers_) {
    if (!f->startedOverUi_) out.push_back(f.get());
  }
  return out;
}

void InputSystem::RaiseFingerEvents() {
  // Raw pointers are enough here because ProcessInput erases lifted fingers only after all the
  // events. Listeners see every down first, then the updates, then the ups, so a lifting finger
  // still gets a last update.
  std::vector<Finger*> reported = reportedFingers();
  for (Finger* f : reported) {
    if (f->down_) Touch::OnFingerDown.Invoke(*f);
  }
  for (Finger* f : reported) Touch::OnFingerUpdate.Invoke(*f);
  for (Finger* f : reported) {
    if (f->up_) Touch::OnFingerUp.Invoke(*f);
  }
}

void InputSystem::ProcessInput() {
  // Has to run before the queue, since Apply writes held directly into keys_; afterwards down()
  // and up() could not see the change.
  for (auto& [_, k] : keys_) k.wasHeld = k.held;
  // Sources that have changed state in this frame. A press, release and press of one key fed
  // together take three frames, one change in each.
  std::vector<int> changed;
  while (!queue_.empty() && Apply(queue_.front(), changed)) queue_.pop_front();
  UpdatePointer();
  UpdateFingers();
  RaiseFingerEvents();
  // Lifted fingers and touches lived through their last frame's notifications.
  std::erase_if(fingers_, [](const std::unique_ptr<Finger>& f) { return f->up_; });
  // Runs last because UpdatePointer and UpdateFingers need the lifted contacts and their final
  // positions.
  for (auto it = touches_.begin(); it != touches_.end();) {
    it = it->second.held ? std::next(it) : touches_.erase(it);
  }
}

void InstallInput(World& world) {
  Statics::Register("engine.Touch", &Touch::ResetStatics);
  // A second call for the same world adds no second system.
  if (!world.GetSystem<InputSystem>()) world.AddSystem<InputSystem>();
}

}  // namespace engine
