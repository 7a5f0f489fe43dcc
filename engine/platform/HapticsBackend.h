#pragma once

namespace engine {

// The device's vibration motor. Pattern numbers are the game's haptic pattern numbers
// (0 selection ... 6 heavy impact), passed through unchanged.
class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  virtual void SetActive(bool active) = 0;
  virtual void Play(int pattern) = 0;
};

}  // namespace engine
