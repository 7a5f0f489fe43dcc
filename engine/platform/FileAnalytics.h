#pragma once

#include <string>

#include "engine/platform/AnalyticsBackend.h"

namespace engine {

// Appends each event as one JSON line to analytics.jsonl in the data directory and,
// when the project names an endpoint (setting "AnalyticsEndpoint"), posts it there.
class FileAnalytics : public AnalyticsBackend {
 public:
  void Send(const AnalyticsEvent& event, bool limitUserTracking) override;

  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr const char* kEndpointSetting = "AnalyticsEndpoint";

  // The line written for an event (no trailing newline); installId empty: left out.
  static std::string ToJsonLine(const AnalyticsEvent& event, const std::string& installId);
  // A random identifier of this installation, made once and kept in the store.
  static std::string InstallId();

 private:
  void Post(const std::string& line);
  bool endpointWarned_ = false;
};

}  // namespace engine
