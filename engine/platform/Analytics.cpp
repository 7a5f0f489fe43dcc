/*
 * Builds game events and passes them to the platform's analytics backend together with the current
 * tracking switch, which is kept in the engine state. Without a PlatformSystem, events and switch
 * changes are dropped.
 */
#include "engine/platform/Analytics.h"

#include "engine/platform/PlatformSystem.h"

namespace engine {

namespace {
constexpr const char* kLimitKey = "analytics.limitUserTracking";

void Send(const AnalyticsEvent& event) {
  if (PlatformSystem* platform = PlatformSystem::Find()) {
    platform->analytics().Send(event, Analytics::limitUserTracking());
  }
}
}  // namespace

void Analytics::GameStarted(const std::string& level) { Send(AnalyticsEvent{kGameStarted, level}); }

void Analytics::GameFinished(bool completed, int score, const std::string& level) {
  Send(AnalyticsEvent{kGameFinished, level, completed, score});
}

bool Analytics::limitUserTracking() {
  PlatformSystem* platform = PlatformSystem::Find();
  // With no platform to ask, tracking counts as limited; a missing or non-integer stored value
  // counts as not limited.
  if (!platform) return true;
  const StoreValue* value = platform->engineState().Find(kLimitKey);
  return value && value->type == StoreValue::Type::Int && value->integer != 0;
}

void Analytics::SetLimitUserTracking(bool limit) {
  if (PlatformSystem* platform = PlatformSystem::Find()) {
    platform->engineState().Set(kLimitKey, StoreValue::Int(limit ? 1 : 0));
  }
}

}  // namespace engine
