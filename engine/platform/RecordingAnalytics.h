#pragma once

#include <vector>

#include "engine/platform/AnalyticsBackend.h"

namespace engine {

// Analytics for tests and bots: keeps every event with the tracking switch it was sent under.
class RecordingAnalytics : public AnalyticsBackend {
 public:
  struct Recorded {
    AnalyticsEvent event;
    bool limitUserTracking = false;
  };

  void Send(const AnalyticsEvent& event, bool limitUserTracking) override {
    events_.push_back(Recorded{event, limitUserTracking});
  }

  const std::vector<Recorded>& events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  std::vector<Recorded> events_;
};

}  // namespace engine
