#pragma once

#include <string>

namespace engine {

struct AnalyticsEvent {
  std::string name;  // "game_started" or "game_finished"
  std::string level;
  bool completed = false;  // game_finished only
  int score = 0;           // game_finished only
};

// Where analytics events go.
class AnalyticsBackend {
 public:
  virtual ~AnalyticsBackend() = default;
  // limitUserTracking: leave out everything that identifies the install or device.
  virtual void Send(const AnalyticsEvent& event, bool limitUserTracking) = 0;
};

}  // namespace engine
