#pragma once

#include "engine/platform/HapticsBackend.h"

namespace engine {

// The vibration motor of the machine. In the browser build it drives the page's
// vibration interface; a desktop has no motor, so patterns there have no effect (and
// the device facts report no vibration support).
class SystemHaptics : public HapticsBackend {
 public:
  void SetActive(bool active) override;
  void Play(int pattern) override;

  // Pulse length of each pattern in milliseconds.
  static int PatternMilliseconds(int pattern);

 private:
  bool active_ = false;
};

}  // namespace engine
