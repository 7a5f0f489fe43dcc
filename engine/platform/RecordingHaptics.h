#pragma once

#include <vector>

#include "engine/platform/HapticsBackend.h"

namespace engine {

// Haptics for tests and bots: remembers what it was asked to do.
class RecordingHaptics : public HapticsBackend {
 public:
  void SetActive(bool active) override { active_ = active; }
  void Play(int pattern) override { played_.push_back(pattern); }

  bool active() const { return active_; }
  const std::vector<int>& played() const { return played_; }
  void Clear() { played_.clear(); }

 private:
  bool active_ = false;
  std::vector<int> played_;
};

}  // namespace engine
