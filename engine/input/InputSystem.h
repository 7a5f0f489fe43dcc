#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/core/Vector2.h"
#include "engine/input/Finger.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace engine {

class World;

// Per-world input state: the queue of device events, pointer, keys and fingers. Runs in
// the frame's input step.
class InputSystem : public System {
 public:
  InputSystem();
  ~InputSystem() override;
  static InputSystem* Current();

  void ProcessInput() override;

  struct DeviceEvent {
    enum class Kind { Pointer, PointerMove, Touch, Key, Scroll } kind;
    int id = 0;  // pointer button or touch id
    Vector2 position{};
    bool down = false;
    TouchPhase phase = TouchPhase::Began;
    KeyCode key = KeyCode::None;
  };
  void Feed(const DeviceEvent& e) { queue_.push_back(e); }

  struct Button {
    bool held = false, wasHeld = false;
    bool down() const { return held && !wasHeld; }
    bool up() const { return !held && wasHeld; }
  };
  const Button& mouseButton(int button) const;
  const Button& key(KeyCode key) const;
  bool anyKey() const;
  Vector2 mousePosition() const { return mousePosition_; }
  Vector2 scrollDelta() const { return scrollDelta_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  std::vector<Finger*> reportedFingers() const;

  static constexpr int kButtons = 3;
  // Finger sources: the mouse, or a touch id offset by this.
  static constexpr int kTouchSource = 1;

 private:
  bool Apply(const DeviceEvent& e, std::vector<int>& changed);
  void UpdatePointer();
  void UpdateFingers();
  void RaiseFingerEvents();
  Finger* FindFinger(int source);

  struct Contact {
    Vector2 position{};
    bool held = false;
  };
  std::deque<DeviceEvent> queue_;
  std::array<Contact, kButtons> pointer_{};
  std::array<Button, kButtons> buttons_{};
  std::map<KeyCode, Button> keys_;
  std::map<int, Contact> touches_;  // touch id -> contact (held ones and ones lifted this frame)
  std::vector<int> touchOrder_;     // held touch ids, oldest first: the first drives button 0
  Vector2 pointerPosition_{};
  Vector2 mousePosition_{};
  Vector2 scrollDelta_{};
  Vector2 pendingScroll_{};
  std::vector<std::unique_ptr<Finger>> fingers_;
  InputSystem* previous_ = nullptr;
};

// Adds pointer, keyboard and touch input to a world.
void InstallInput(World& world);

}  // namespace engine
